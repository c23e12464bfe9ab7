// The request machinery against a loopback server that speaks the protocol: the envelope, the
// resends, broken answers, the central result codes, cancellation, time-outs and the logs.
#include "NetHarness.h"

#include "net/AccountWebRequests.h"
#include "net/AchievementsWebRequests.h"
#include "net/ChapterPurchaseWebRequests.h"
#include "net/ChapterWebRequests.h"
#include "net/ChoiceWebRequests.h"
#include "net/ProgressRoleWebRequests.h"

#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"

#include "BuildSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Quorvel;
using nettest::Action;
using nettest::NetHarness;
using nettest::Outcome;
using nettest::ProtocolServer;

namespace {

// Sets the process time zone for one test.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    const char* old = std::getenv("TZ");
    m_had = old != nullptr;
    if (m_had) m_old = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_had) {
      setenv("TZ", m_old.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool m_had = false;
  std::string m_old;
};

const std::string kSelectPath = "v1/user/get_book_select";

}  // namespace

TEST(RequestBase, GuestShapedRequestCarriesTheEnvelope) {
  NetHarness net;
  ScopedTimeZone zone("XST-8");  // UTC+8 all year
  net.environment.ServerUserToken = "tok-123";
  net.environment.FullLogicCodeVersion = "2.4.1";
  net.environment.DeviceId = "device-9";
  net.environment.LanguageId = 3;
  net.environment.SystemLanguage = "Spanish";
  Outcome<Proto::SCGetUserInfo> outcome;
  auto* request = WebRequestHelper::Create<GetUserInfoWebRequest>();
  request->Request("fcm-1", outcome.callback());
  EXPECT_TRUE(request->IsRuning);
  ASSERT_TRUE(net.pumpUntil([&] { return outcome.calls > 0; }));
  EXPECT_TRUE(outcome.success);
  ASSERT_NE(outcome.answer, nullptr);
  EXPECT_TRUE(resultOk(*outcome.answer));

  const auto received = ProtocolServer::instance().received();
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].path, "v1/user/get_user_info");
  EXPECT_EQ(received[0].contentType, "application/octet-stream");
  Proto::CSGetUserInfo sent;
  ASSERT_TRUE(sent.ParseFromArray(received[0].plain.data(), static_cast<int>(received[0].plain.size())));
  const Proto::DestCommonRequest& common = sent.common();
  EXPECT_EQ(common.ver(), "2.4.1");
  EXPECT_EQ(common.mch_id(), Proto::ANDROID);
  EXPECT_EQ(common.device_id(), "device-9");
  EXPECT_EQ(common.i18n(), Proto::ES);
  EXPECT_EQ(common.channel(), Proto::GOOGLE_PLAY);
  EXPECT_EQ(common.auth_id(), "tok-123");
  EXPECT_EQ(common.business_id(), "VUR_IVODO");
  EXPECT_EQ(common.time_zone(), 28800);
  EXPECT_EQ(common.systemlanguage(), "Spanish");
  EXPECT_EQ(sent.fcm_token(), "fcm-1");
  EXPECT_EQ(sent.utc_offset(), 28800);
  EXPECT_EQ(net.overlay.OpenCount, 0);  // no busy overlay unless asked for
}

TEST(RequestBase, TimeZoneIsTheStandardOffset) {
  struct Case {
    const char* tz;
    int seconds;
  };
  const Case cases[] = {{"UTC0", 0}, {"XST-8", 28800}, {"NST3:30", -12600}, {"EST5EDT,M3.2.0,M11.1.0", -18000},
                        {"CET-1CEST,M3.5.0,M10.5.0/3", 3600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    ScopedTimeZone zone(c.tz);
    EXPECT_EQ(WebRequestBaseEx::GetStandardUtcOffsetSeconds(), c.seconds);
  }
}

TEST(RequestBase, BeforeTheFirstLoginTheEnvelopeIsCompleteWithAnEmptyToken) {
  NetHarness net;
  net.environment.DeviceId = "d";
  net.environment.SystemLanguage = "English";
  const Proto::DestCommonRequest common = WebRequestBaseEx::GetCSCommon();
  EXPECT_EQ(common.auth_id(), "");
  EXPECT_EQ(common.business_id(), "VUR_IVODO");
  EXPECT_EQ(common.device_id(), "d");
  EXPECT_EQ(common.systemlanguage(), "English");
}

TEST(RequestBase, FullUrlHasExactlyOneSlashBetweenAddressAndPath) {
  const char* bases[] = {"http://h.example/api", "http://h.example/api/", "http://h.example/api//"};
  for (const char* base : bases) {
    SCOPED_TRACE(base);
    const std::string address = WebRequestBaseEx::TrimBaseAddress(base);
    EXPECT_EQ(WebRequestBaseEx::CreateFullUrl(address, "/v1/black/login"), "http://h.example/api/v1/black/login");
    EXPECT_EQ(WebRequestBaseEx::CreateFullUrl(address, "v1/user/get_user_info"),
              "http://h.example/api/v1/user/get_user_info");
    EXPECT_EQ(WebRequestBaseEx::CreateFullUrl(address, "v1\\user\\x/"), "http://h.example/api/v1/user/x/");
  }
}

// One request against a scripted answer: what its caller and the application see.
TEST(RequestBase, TransportFaultsAndResultCodes) {
  struct Case {
    const char* name;
    std::vector<Action> script;
    int sends;
    bool calledBack;
    bool success;
    bool answer;
    int result;
    bool paused;
    int retryDialogs;
    int dialogs;
    int refreshes;
    bool reported;
  };
  const Action fail{Action::Fail};
  const Case cases[] = {
      {"fail x4", {fail, fail, fail, fail}, 4, true, false, false, 0, false, 0, 0, 0, true},
      {"fail x3 then ok", {fail, fail, fail, {Action::Ok, 0}}, 4, true, true, true, 0, false, 0, 0, 0, false},
      {"garbage", {{Action::Garbage}}, 1, true, false, false, 0, false, 0, 0, 0, true},
      {"empty body", {{Action::Empty}}, 1, true, false, false, 0, false, 0, 0, 0, true},
      {"missing common", {{Action::NoCommon}}, 1, true, false, false, 0, false, 0, 0, 0, true},
      {"other code reaches the caller", {{Action::Ok, 12}}, 1, true, true, true, 12, false, 0, 0, 0, false},
      {"unlisted code reaches the caller", {{Action::Ok, 777}}, 1, true, true, true, 777, false, 0, 0, 0, false},
      {"13 version error", {{Action::Ok, 13}}, 1, false, false, false, 0, true, 1, 0, 0, false},
      {"41 version update", {{Action::Ok, 41}}, 1, false, false, false, 0, true, 1, 0, 0, false},
      {"34 user error", {{Action::Ok, 34}}, 1, false, false, false, 0, true, 1, 0, 0, false},
      {"43 logged in elsewhere", {{Action::Ok, 43}}, 1, false, false, false, 0, true, 0, 1, 0, false},
      {"39 balance insufficient", {{Action::Ok, 39}}, 1, true, true, true, 39, false, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetHarness net;
    ProtocolServer::instance().script(kSelectPath, c.script);
    Outcome<Proto::SCGetBookSelect> outcome;
    auto* request = WebRequestHelper::Create<GetBookSelectInfoWebRequest>();
    request->Request(outcome.callback(), 7);
    // Done when the caller heard, or the central handling took the answer.
    ASSERT_TRUE(net.pumpUntil([&] {
      return outcome.calls > 0 || net.transport->IsPauseAllRequest() || net.transport->InFlightCount() == 0;
    }));
    net.pumpFor(0.05);
    EXPECT_EQ(ProtocolServer::instance().count(kSelectPath), c.sends);
    EXPECT_EQ(outcome.calls, c.calledBack ? 1 : 0);
    if (c.calledBack) {
      EXPECT_EQ(outcome.success, c.success);
      EXPECT_EQ(outcome.answer != nullptr, c.answer);
      if (outcome.answer) {
        EXPECT_EQ(resultOf(*outcome.answer), c.result);
      }
    }
    EXPECT_EQ(net.transport->IsPauseAllRequest(), c.paused);
    EXPECT_EQ(net.dialogs.RetryDialogs.size(), static_cast<std::size_t>(c.retryDialogs));
    EXPECT_EQ(net.dialogs.Dialogs.size(), static_cast<std::size_t>(c.dialogs));
    EXPECT_EQ(net.environment.RefreshCount, c.refreshes);
    EXPECT_EQ(!net.environment.ReportedRoutes.empty(), c.reported);
    EXPECT_EQ(net.transport->InFlightCount(), 0);
    EXPECT_FALSE(request->IsRuning);
    if (std::string(c.name) == "fail x4") {
      EXPECT_EQ(outcome.error, "HTTP 500");
    }
  }
}

TEST(RequestBase, CentralDialogsLeadToRestartQuitAndLogout) {
  NetHarness net;
  ProtocolServer::instance().script(kSelectPath, {{Action::Ok, 13}, {Action::Ok, 34}, {Action::Ok, 43}});
  for (int i = 0; i < 3; ++i) {
    auto* request = WebRequestHelper::Create<GetBookSelectInfoWebRequest>();
    request->Request(nullptr, 1);
    ASSERT_TRUE(net.pumpUntil([&] { return net.transport->IsPauseAllRequest(); }));
    net.transport->ResumeAllWebRequest();  // only so that the next scripted answer gets through
  }
  ASSERT_EQ(net.dialogs.RetryDialogs.size(), 2U);
  ASSERT_EQ(net.dialogs.Dialogs.size(), 1U);
  const RecordingRequestDialogs::RetryDialog& version = net.dialogs.RetryDialogs[0];
  const RecordingRequestDialogs::RetryDialog& user = net.dialogs.RetryDialogs[1];
  EXPECT_EQ(version.result, RequestRestartResult::VersionError);
  EXPECT_EQ(user.result, RequestRestartResult::UserError);
  EXPECT_FALSE(version.cancel);
  EXPECT_FALSE(user.cancel);
  version.retry();
  EXPECT_EQ(net.environment.RestartCount, 1);
  EXPECT_EQ(net.environment.LogoutCount, 0);
  user.retry();
  EXPECT_EQ(net.environment.LogoutCount, 1);
  EXPECT_EQ(net.environment.RestartCount, 2);
  const RequestDialogParams& elsewhere = net.dialogs.Dialogs[0];
  EXPECT_EQ(elsewhere.Message, "Dialog.MultiAccountLoginErrorContent");
  EXPECT_EQ(elsewhere.ConfirmText, "DialogButton.Quit");
  EXPECT_EQ(elsewhere.CancelText, "DialogButton.Logout");
  elsewhere.OnClickConfirm();
  EXPECT_EQ(net.environment.QuitCount, 1);
  elsewhere.OnClickCancel();
  EXPECT_EQ(net.environment.LogoutCount, 2);
  EXPECT_EQ(net.environment.RestartCount, 3);
}

TEST(RequestBase, VersionErrorHoldsEveryOtherRequest) {
  NetHarness net;
  ProtocolServer::instance().script("v1/structure/get_book_progress", {{Action::Ok, 0, 150}, {Action::Ok, 0, 150}});
  ProtocolServer::instance().script(kSelectPath, {{Action::Ok, 13}});
  Outcome<Proto::SCGetBookProgress> first;
  Outcome<Proto::SCGetBookProgress> second;
  WebRequestHelper::Create<GetBookProgressWebRequest>()->Request(first.callback(), 1);
  WebRequestHelper::Create<GetBookProgressWebRequest>()->Request(second.callback(), 2);
  WebRequestHelper::Create<GetBookSelectInfoWebRequest>()->Request(nullptr, 3);
  ASSERT_TRUE(net.pumpUntil([&] { return ProtocolServer::instance().count("v1/structure/get_book_progress") == 2; }));
  net.pumpFor(0.5);
  EXPECT_TRUE(net.transport->IsPauseAllRequest());
  EXPECT_EQ(net.dialogs.RetryDialogs.size(), 1U);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(net.transport->InFlightCount(), 2);  // held, not lost
}

TEST(RequestBase, BalanceInsufficientRefreshesThroughTheEnvironmentBeforeTheCaller) {
  NetHarness net;
  ProtocolServer::instance().script(kSelectPath, {{Action::Ok, 39}});
  int refreshesSeenByCaller = -1;
  WebRequestHelper::Create<GetBookSelectInfoWebRequest>()->Request(
      [&](bool, const std::shared_ptr<Proto::SCGetBookSelect>&, const std::string&) {
        refreshesSeenByCaller = net.environment.RefreshCount;
      },
      5);
  ASSERT_TRUE(net.pumpUntil([&] { return refreshesSeenByCaller >= 0; }));
  EXPECT_EQ(refreshesSeenByCaller, 1);
}

TEST(RequestBase, RemovedRequestNeverCallsBackAndClosesItsOverlay) {
  NetHarness net;
  const std::string path = "v1/purchase/chapter_buy";
  ProtocolServer::instance().script(path, {{Action::Ok, 0, 300}, {Action::Ok, 0, 300}});
  Outcome<Proto::SCChapterBuy> byObject;
  GetBuyChapterDataWebRequest kept;
  kept.Request(byObject.callback(), 1, 1001);
  Outcome<Proto::SCChapterBuy> byId;
  auto* pooled = WebRequestHelper::Create<GetBuyChapterDataWebRequest>();
  pooled->Request(byId.callback(), 2, 2001);
  EXPECT_EQ(net.overlay.Count, 2);
  // Both reach the server before they are cancelled.
  ASSERT_TRUE(net.pumpUntil([&] { return ProtocolServer::instance().count(path) == 2; }));
  // Cancelled by the request object.
  EXPECT_TRUE(kept.IsRuning);
  kept.RemoveRequest();
  EXPECT_FALSE(kept.IsRuning);
  EXPECT_EQ(net.overlay.Count, 1);
  kept.RemoveRequest();  // not running: nothing happens
  // Cancelled by its id on the transport.
  net.transport->Remove(pooled->Id);
  EXPECT_EQ(net.overlay.Count, 0);
  net.transport->Remove(pooled->Id);  // unknown by now: nothing happens
  net.pumpFor(0.6);
  EXPECT_EQ(byObject.calls, 0);
  EXPECT_EQ(byId.calls, 0);
  EXPECT_TRUE(net.environment.ReportedRoutes.empty());
  EXPECT_EQ(ProtocolServer::instance().count(path), 2);  // and nothing was sent again
}

TEST(RequestBase, EachSendKeepsTheTimeOutItWasAddedWith) {
  NetHarness net;
  // Every answer takes 0.5 s: a 0.2 s request times out on every send, a 5 s one succeeds.
  ProtocolServer::instance().script(
      "v1/user/get_book_roles", std::vector<Action>(5, Action{Action::Ok, 0, 500}));
  ASSERT_TRUE(net.web->setTimeout(0.2));
  Outcome<Proto::SCBookRoles> quick;
  WebRequestHelper::Create<GetBookRoleInfoWebRequest>()->Request(quick.callback(), 1);
  ASSERT_TRUE(net.web->setTimeout(5.0));
  Outcome<Proto::SCBookRoles> patient;
  WebRequestHelper::Create<GetBookRoleInfoWebRequest>()->Request(patient.callback(), 2);
  ASSERT_TRUE(net.pumpUntil([&] { return quick.calls > 0 && patient.calls > 0; }));
  EXPECT_EQ(quick.calls, 1);
  EXPECT_FALSE(quick.success);
  EXPECT_EQ(quick.error, "Timeout");
  EXPECT_EQ(patient.calls, 1);
  EXPECT_TRUE(patient.success);
  EXPECT_EQ(ProtocolServer::instance().count("v1/user/get_book_roles"), 5);  // four sends and one
}

TEST(RequestBase, FeedbackTimeOutCoversItsOwnSendsOnly) {
  NetHarness net;
  ASSERT_TRUE(net.web->setTimeout(12.0));
  // Serial ids of one component follow each other: the feedback's send comes right after this.
  const int before = net.web->addWebRequest(ProtocolServer::instance().baseUrl() + "v1/user/get_book_roles", {});
  ASSERT_GT(before, 0);
  ASSERT_TRUE(net.web->removeWebRequest(before));
  SubmitFeedBackWebRequest feedback;
  feedback.Request(nullptr, 1, "text", {});
  EXPECT_EQ(net.web->timeoutOf(before + 1), 90.0);
  EXPECT_EQ(net.web->timeout(), 12.0);
  Outcome<Proto::SCBookRoles> other;
  auto* next = WebRequestHelper::Create<GetBookRoleInfoWebRequest>();
  next->Request(other.callback(), 1);
  EXPECT_EQ(net.web->timeoutOf(before + 2), 12.0);
  ASSERT_TRUE(net.pumpUntil([&] { return !feedback.IsRuning && other.calls > 0; }));
}

TEST(RequestBase, WithoutAgentsNothingIsSent) {
  NetHarness net(0);
  platform::log::Capture log;
  Outcome<Proto::SCBookPoint> outcome;
  const auto before = platform::ReferencePool::info<GetBookChapterDisplayInfoWebRequest>();
  auto* request = WebRequestHelper::Create<GetBookChapterDisplayInfoWebRequest>();
  EXPECT_EQ(request->Request(outcome.callback(), 1, true), -1);
  EXPECT_TRUE(log.contains("Error message collected:v1/book/get_book_point"));
  EXPECT_EQ(net.overlay.Count, 0);
  EXPECT_EQ(net.overlay.OpenCount, 1);
  net.pumpFor(0.05);
  EXPECT_EQ(outcome.calls, 0);
  const auto after = platform::ReferencePool::info<GetBookChapterDisplayInfoWebRequest>();
  EXPECT_EQ(after.usingCount, before.usingCount);  // back in the pool
}

TEST(RequestBase, PooledObjectsGoBackAfterTheirCallback) {
  NetHarness net;
  const auto before = platform::ReferencePool::info<GetBookSelectInfoWebRequest>();
  Outcome<Proto::SCGetBookSelect> outcome;
  auto* request = WebRequestHelper::Create<GetBookSelectInfoWebRequest>();
  EXPECT_TRUE(request->UseReference);
  request->Request(outcome.callback(), 4);
  ASSERT_TRUE(net.pumpUntil([&] { return outcome.calls > 0; }));
  const auto after = platform::ReferencePool::info<GetBookSelectInfoWebRequest>();
  EXPECT_EQ(after.usingCount, before.usingCount);
  EXPECT_EQ(after.releaseCount, before.releaseCount + 1);
  // A kept object is never given to the pool and can be sent again.
  GetBookSelectInfoWebRequest kept;
  kept.Release();
  Outcome<Proto::SCGetBookSelect> again;
  for (int i = 0; i < 2; ++i) {
    again.calls = 0;
    kept.Request(again.callback(), 4);
    ASSERT_TRUE(net.pumpUntil([&] { return again.calls > 0; }));
    EXPECT_TRUE(again.success);
    ASSERT_TRUE(kept.GetOriginBytes().has_value());
  }
}

TEST(RequestBase, ReportTaskHearsSuccessOnlyForResultZero) {
  NetHarness net;
  const std::string path = "v1/achieve/record_achievement";
  const Action fail{Action::Fail};
  ProtocolServer::instance().script(path, {{Action::Ok, 0}, {Action::Ok, 12}, fail, fail, fail, fail, {Action::Ok, 34}});
  std::vector<bool> heard;
  for (int i = 0; i < 4; ++i) {
    ReportTaskRewardsWebRequest::ReportTask(TaskType::COMPLETE_CHAPTER, 1, [&](bool ok) { heard.push_back(ok); });
    ASSERT_TRUE(net.pumpUntil([&] { return heard.size() == static_cast<std::size_t>(i + 1) || net.transport->IsPauseAllRequest(); }));
  }
  EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(net.transport->IsPauseAllRequest());  // 34: taken centrally, no report callback
  Proto::CSRecordUserAchievement sent;
  const auto received = ProtocolServer::instance().received();
  ASSERT_FALSE(received.empty());
  ASSERT_TRUE(sent.ParseFromArray(received[0].plain.data(), static_cast<int>(received[0].plain.size())));
  EXPECT_EQ(sent.achieve_type(), 3);
  EXPECT_EQ(sent.achieve_num(), 1);
}

TEST(RequestBase, LogsOfADebugRunShowNoCredential) {
  NetHarness net;
  platform::log::Capture log;
  net.environment.InAppDebugMode = true;
  net.environment.ServerUserToken = "SERVER-TOKEN-42";
  ProtocolServer::instance().script("v1/user/login", {{Action::Ok, 0}});
  ProtocolServer::instance().script("black/login", {});
  ProtocolServer::instance().script("v1/black/login", {{Action::Fail}, {Action::Fail}, {Action::Fail}, {Action::Fail}});
  Outcome<Proto::SCLogin> login;
  WebRequestHelper::Create<UpdateFirebaseLoginInfoWebRequest>()->Request(
      login.callback(), "Ann", "1", "uid-1", "ACCESS-TOKEN-7", "FIREBASE-SECRET-8", "FCM-TOKEN-9", "google");
  Outcome<Proto::SCBlackLogin> black;
  WebRequestHelper::Create<BlackLoginWebRequest>()->Request(black.callback(), "reader", "PASSWORD-hunter2");
  ASSERT_TRUE(net.pumpUntil([&] { return login.calls > 0 && black.calls > 0; }));
  EXPECT_TRUE(login.success);
  EXPECT_FALSE(black.success);
  const std::string text = log.text();
  for (const char* secret : {"SERVER-TOKEN-42", "ACCESS-TOKEN-7", "FIREBASE-SECRET-8", "FCM-TOKEN-9", "PASSWORD-hunter2"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(text.find("URL Request ERROR:"), std::string::npos);
  EXPECT_NE(text.find("DataSize:  0"), std::string::npos);
  if (platform::generated::kDebuggable) {
    EXPECT_NE(text.find("URL Request Success:"), std::string::npos);
    EXPECT_NE(text.find("uid-1"), std::string::npos);  // the rest of the request is shown
  } else {
    EXPECT_EQ(text.find("URL Request Success:"), std::string::npos);
  }
  // What was sent keeps every value.
  bool sawToken = false;
  for (const auto& r : ProtocolServer::instance().received()) {
    Proto::CSLogin sent;
    if (r.path == "v1/user/login" && sent.ParseFromArray(r.plain.data(), static_cast<int>(r.plain.size()))) {
      sawToken = sent.common().auth_id() == "SERVER-TOKEN-42" && sent.f_access_token() == "ACCESS-TOKEN-7";
    }
  }
  EXPECT_TRUE(sawToken);
}

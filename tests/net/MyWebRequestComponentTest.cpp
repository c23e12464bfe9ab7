// The transport on its own: ids, held outcomes, cancellation and foreign events.
#include "NetHarness.h"

#include <gtest/gtest.h>

using namespace Quorvel;
using nettest::Action;
using nettest::NetHarness;
using nettest::ProtocolServer;

namespace {

struct Heard {
  int id;
  bool success;
  std::string body;
};

MyWebRequestComponent::Callback record(std::vector<Heard>& heard, int id) {
  return [&heard, id](bool ok, const std::optional<Bytes>& bytes, const std::string&) {
    heard.push_back({id, ok, bytes ? std::string(bytes->begin(), bytes->end()) : std::string()});
  };
}

}  // namespace

TEST(MyWebRequestComponent, IdsKeepGrowingAcrossRestarts) {
  int first = -1;
  {
    NetHarness net;
    first = net.transport->AddWebRequest(ProtocolServer::instance().baseUrl() + "a", {}, nullptr, 3);
    EXPECT_EQ(net.transport->AddWebRequest(ProtocolServer::instance().baseUrl() + "a", {}, nullptr, 3), first + 1);
  }
  NetHarness restarted;
  EXPECT_EQ(restarted.transport->AddWebRequest(ProtocolServer::instance().baseUrl() + "a", {}, nullptr, 3), first + 2);
}

TEST(MyWebRequestComponent, HeldOutcomesFollowOnePerFrameInArrivalOrder) {
  NetHarness net;
  auto& server = ProtocolServer::instance();
  server.script("p1", {{Action::Ok, 0, 0}});
  server.script("p2", {{Action::Ok, 0, 80}});
  server.script("p3", {{Action::Ok, 0, 160}});
  std::vector<Heard> heard;
  net.transport->PauseAllWebRequest();
  const int a = net.transport->AddWebRequest(server.baseUrl() + "p1", {}, record(heard, 1), 3);
  const int b = net.transport->AddWebRequest(server.baseUrl() + "p2", {}, record(heard, 2), 3);
  const int c = net.transport->AddWebRequest(server.baseUrl() + "p3", {}, record(heard, 3), 3);
  ASSERT_TRUE(net.pumpUntil([&] { return net.web->runningCount() == 0 && net.web->waitingCount() == 0; }));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(net.transport->IsInFlight(a) && net.transport->IsInFlight(b) && net.transport->IsInFlight(c));
  net.transport->ResumeAllWebRequest();
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    net.frame();
    ASSERT_EQ(heard.size(), frame);
    EXPECT_EQ(heard.back().id, static_cast<int>(frame));
    EXPECT_TRUE(heard.back().success);
  }
  EXPECT_EQ(net.transport->InFlightCount(), 0);
}

TEST(MyWebRequestComponent, RemovedWhileHeldIsDroppedAtItsTurn) {
  NetHarness net;
  auto& server = ProtocolServer::instance();
  std::vector<Heard> heard;
  bool removedHeard = false;
  net.transport->PauseAllWebRequest();
  const int a = net.transport->AddWebRequest(server.baseUrl() + "q", {}, record(heard, 1), 3, [&] { removedHeard = true; });
  net.transport->AddWebRequest(server.baseUrl() + "q", {}, record(heard, 2), 3);
  ASSERT_TRUE(net.pumpUntil([&] { return server.count("q") == 2 && net.web->runningCount() == 0; }));
  net.transport->Remove(a);
  EXPECT_TRUE(removedHeard);
  net.transport->ResumeAllWebRequest();
  net.pumpFor(0.05);
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].id, 2);
}

TEST(MyWebRequestComponent, ACallbackRemovingItsOwnIdFindsItGone) {
  NetHarness net;
  int calls = 0;
  int id = -1;
  bool removedHeard = false;
  id = net.transport->AddWebRequest(
      ProtocolServer::instance().baseUrl() + "r", {},
      [&](bool, const std::optional<Bytes>&, const std::string&) {
        ++calls;
        EXPECT_FALSE(net.transport->IsInFlight(id));
        net.transport->Remove(id);
      },
      3, [&] { removedHeard = true; });
  ASSERT_TRUE(net.pumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(removedHeard);
}

TEST(MyWebRequestComponent, EventsOfOtherSendersAreIgnored) {
  NetHarness net;
  auto& server = ProtocolServer::instance();
  server.script("s", {{Action::Fail}});
  std::vector<Heard> heard;
  // Another user of the framework component: its success and failure never reach the transport.
  net.web->addWebRequest(server.baseUrl() + "s", {}, std::any(42));
  net.web->addWebRequest(server.baseUrl() + "t", {}, std::any(std::string("mine")));
  net.transport->AddWebRequest(server.baseUrl() + "u", {}, record(heard, 1), 3);
  ASSERT_TRUE(net.pumpUntil([&] { return !heard.empty() && net.web->runningCount() == 0; }));
  net.pumpFor(0.05);
  EXPECT_EQ(heard.size(), 1U);
  EXPECT_EQ(server.count("s"), 1);  // a foreign failure causes no resend
}

TEST(MyWebRequestComponent, ProtoConversionsRoundTripAndRefuseBrokenBytes) {
  Proto::SCCommonResponse answer;
  answer.mutable_common()->set_result(Proto::PARAM_ERROR);
  answer.mutable_common()->set_message("héllo");
  const std::optional<Bytes> cipher = MyWebRequestComponent::SerializeProto(answer);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(cipher->size() % 16, 0U);
  Proto::SCCommonResponse back;
  ASSERT_TRUE(MyWebRequestComponent::DeSerializeProto(back, *cipher));
  EXPECT_EQ(back.common().message(), "héllo");
  EXPECT_EQ(back.common().result(), Proto::PARAM_ERROR);

  const Bytes plainGarbage = nettest::encrypt(std::string("\xff\xff\xff", 3));
  const Bytes cases[] = {Bytes{}, Bytes{1, 2, 3}, Bytes(cipher->begin(), cipher->end() - 1), plainGarbage};
  for (const Bytes& bytes : cases) {
    Proto::SCCommonResponse decoded;
    decoded.mutable_common()->set_result(Proto::OK);
    EXPECT_FALSE(MyWebRequestComponent::DeSerializeProto(decoded, bytes));
    EXPECT_FALSE(decoded.has_common());
  }
}

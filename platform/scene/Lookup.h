// Finding scene objects by path: where in the code a lookup was asked, whether it may find
// nothing, and the record of lookups that found nothing.
//
// A layout object that code finds by path must be there: SceneObject::find takes the place of
// the call by itself and reports a miss here. A lookup that may legitimately find nothing (an
// object a layout may leave out, a probe before a run-time object is made) says so where it is
// written, and is not reported:
//
//   SceneObject* panel = root.find("Panel");                        // must be there
//   SceneObject* badge = root.find("Badge", platform::scene::mayMiss);  // may be absent
//
// The record is kept only while a test has it on (a release reader pays one branch on a miss);
// each miss is then also logged as an error, once per place and path:
//
//   platform::scene::LookupMisses::Recording recording;
//   ... open forms ...
//   for (const auto& miss : platform::scene::LookupMisses::Take()) ADD_FAILURE() << miss.Text();
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

class SceneObject;

// Says at a lookup that it may find nothing.
struct MayMiss {
  explicit constexpr MayMiss() = default;
};
inline constexpr MayMiss mayMiss{};

// Where a lookup was asked (the caller's file and line, taken by the default arguments), or
// that it may find nothing.
struct LookupSite {
  constexpr LookupSite(const char* callerFile = __builtin_FILE(), int callerLine = __builtin_LINE())
      : file(callerFile), line(callerLine) {}
  constexpr LookupSite(MayMiss) : file(nullptr), line(0), mayMiss(true) {}
  const char* file;
  int line;
  bool mayMiss = false;
};

struct LookupMiss {
  std::string root;  // the path of the object searched from
  std::string path;  // the path that was asked for
  std::string file;
  int line = 0;
  // "file:line: root has no path"
  std::string Text() const;
};

class LookupMisses {
 public:
  // Keeps the record (from empty) while it lives; the record is off again afterwards.
  class Recording {
   public:
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
  };

  static bool IsRecording();
  // A lookup from root found nothing at path: recorded (and logged) while the record is on.
  static void Report(const SceneObject& root, std::string_view path, const LookupSite& site);
  // The misses so far, each place, root and path once, in the order they happened; the record
  // starts again empty.
  static std::vector<LookupMiss> Take();
};

}  // namespace platform::scene

#pragma once
// ContactSheet: the pictures of a session side by side on one sheet, each with
// its time and cause under it, so a reviewer sees a whole session at a glance.
//
// Pictures are kept as thumbnails (kThumbWidth wide, their aspect kept), so a long
// session holds a few hundred kilobytes per picture, not the full screens.
#include "platform/ui_render/picture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine::UI::Render {

class ContactSheet {
 public:
  static constexpr int kThumbWidth = 480;
  static constexpr int kColumns = 4;

  // `time` in seconds of the session, `cause` what brought the picture about.
  void Add(const Picture& picture, double time, std::string cause);
  size_t Count() const { return entries.size(); }
  // Draws the sheet; false and `error` when it cannot be written. An empty sheet
  // says so in its one line of text.
  bool Write(const std::filesystem::path& file, std::string& error) const;

 private:
  struct Entry {
    Picture thumb;
    double time = 0;
    std::string cause;
  };
  std::vector<Entry> entries;
};

}  // namespace Engine::UI::Render

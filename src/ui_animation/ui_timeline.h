#pragma once
// What the UI animation shows on the runtime's timeline: a panel's sequences and
// locks ("panel"), each element's show and hide ("animation"), dialogs ("popup").
// Every call costs one check when nobody listens, so the per-frame path of a
// running panel never builds a line.
#include <string_view>

namespace Engine {
class Component;
}

namespace UIAnimation {
class UIElementAnimation;
}

namespace UIAnimation::Timeline {

bool Listening();
// "'<path of the component's object>' <what>", with the path as the field "panel".
void Panel(const Engine::Component& panel, std::string_view what);
// The same under "animation", for effects that are no panel's elements.
void Animation(const Engine::Component& who, std::string_view what);
void ElementStarts(const UIElementAnimation& element, bool show);
void ElementEnds(const UIElementAnimation& element, bool shown);
void Popup(const Engine::Component& popups, std::string_view what);

}  // namespace UIAnimation::Timeline

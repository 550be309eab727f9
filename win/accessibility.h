// What a screen reader reads of a control, where the system's own guess is
// wrong: the system names a field by the static text made just before it,
// which for Edit1, Edit2 and Edit3 is "атомов", and takes a window of the
// program's own class for a nameless client area. A control given its texts
// here answers a screen reader's WM_GETOBJECT with the system's accessible
// object for it, the name, role and description put over that object's own;
// everything else (value, state, place, default action) stays the system's.
// The accessibility DLL loads only when a screen reader first asks.
#pragma once

#include <windows.h>

#include <string>

namespace crystal::win {

struct AccessibleTexts {
  std::wstring name;
  long role = 0;  // a ROLE_SYSTEM_ value; 0 keeps the system's
  std::wstring description;
};

// Gives `control` its texts for as long as the window lives.
void SetAccessibleTexts(HWND control, AccessibleTexts texts);

// Changes the description of a control given its texts, and tells a screen
// reader it changed (EVENT_OBJECT_DESCRIPTIONCHANGE).
void SetAccessibleDescription(HWND control, const std::wstring& description);

}  // namespace crystal::win

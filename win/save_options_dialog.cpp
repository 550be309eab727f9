// The dialog comes from a template without controls, so that the system
// runs it as any dialog (its message loop, the dialog keys, the owner
// disabled while it is open); its controls are made in WM_INITDIALOG, from
// the description, in tab order. An error in its procedure ends the dialog
// at once, and Ask passes it on.
#include "win/save_options_dialog.h"

// after windows.h
#include <oleacc.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>

#include "core/utf16.h"
#include "form/accessible_names.h"
#include "form/save_options_form.h"
#include "win/accessibility.h"
#include "win/base_window.h"
#include "win/callback_guard.h"
#include "win/placement.h"

namespace crystal::win {
namespace {

constexpr int kFirstOptionId = 100;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kZoomLines = kMaxZoom - kMinZoom + 1;

// A dialog without menu, controls or title: its place and size come later.
struct alignas(DWORD) EmptyDialogTemplate {
  DLGTEMPLATE header{kDialogStyle, 0, 0, 0, 0, 0, 0};
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

// The system's control for a kind, and its role to a screen reader.
struct NativeOptionControl {
  const wchar_t* className;
  DWORD style;
  long role;
};

NativeOptionControl NativeControlOf(form::OptionControlKind kind) {
  using enum form::OptionControlKind;
  switch (kind) {
    case Label: return {L"STATIC", SS_LEFT, ROLE_SYSTEM_STATICTEXT};
    case ZoomList:
    case StepList: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, ROLE_SYSTEM_COMBOBOX};
    case CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, ROLE_SYSTEM_CHECKBUTTON};
    case AcceptButton: return {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, ROLE_SYSTEM_PUSHBUTTON};
    case CancelButton: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, ROLE_SYSTEM_PUSHBUTTON};
  }
  throw std::logic_error("a save option control of no known kind");
}

// The lines of a drop-down list, which its open height holds.
int ListLines(form::OptionControlKind kind) {
  return kind == form::OptionControlKind::ZoomList ? kZoomLines : static_cast<int>(std::size(form::kTurnSteps));
}

// The plain dialog, or the turn's with its step list.
struct OptionsLayout {
  std::span<const form::OptionControl> controls;
  form::Size clientSize;
};

class SaveOptionsDialog {
 public:
  SaveOptionsDialog(const DialogFont& font, const OptionsLayout& layout, const session::TurnSaveOptions& current,
                    form::Size picture)
      : font_(font), layout_(layout), chosen_(current), picture_(picture) {}

  // Shows the dialog until it is closed; what it ended with.
  std::optional<session::TurnSaveOptions> Ask(HWND owner) {
    const EmptyDialogTemplate dialogTemplate;
    const INT_PTR ended = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.header, owner,
                                                  &SaveOptionsDialog::Procedure, reinterpret_cast<LPARAM>(this));
    RethrowKeptError();
    if (ended == -1) ThrowLastError("DialogBoxIndirectParamW");
    if (ended != IDOK) return std::nullopt;
    return chosen_;
  }

 private:
  // A dialog ends at once when its handling fails, its controls maybe half
  // made, or when another window's error waits: the command ends sooner, and
  // reports it.
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const INT_PTR answer = Guarded([=] { return Answer(dialog, message, wParam, lParam); }, FALSE);
    if (HasKeptError()) EndDialog(dialog, IDABORT);
    return answer;
  }

  static INT_PTR Answer(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      reinterpret_cast<SaveOptionsDialog*>(lParam)->Build(dialog);
      return FALSE;  // the focus is set
    }
    auto* self = reinterpret_cast<SaveOptionsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (self == nullptr || message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) {
      self->chosen_ = self->Shown(dialog);
      EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
  }

  void Build(HWND dialog) {
    SetWindowTextW(dialog, Wide(form::kSaveOptionsTitle).c_str());
    const form::Size client{form::ScaledToTextHeight(layout_.clientSize.Width, font_.textHeight),
                            form::ScaledToTextHeight(layout_.clientSize.Height, font_.textHeight)};
    const RECT frame = FrameCentredOver(GetWindow(dialog, GW_OWNER), client, kDialogStyle);
    MoveWindow(dialog, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, FALSE);
    for (const form::OptionControl& control : layout_.controls) MakeControl(dialog, control);
    const HWND list = GetDlgItem(dialog, SaveOptionControlId("ZoomList"));
    for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(form::ZoomChoiceText(zoom, picture_)).c_str()));
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen_.picture.zoom - kMinZoom), 0);
    if (const HWND steps = GetDlgItem(dialog, SaveOptionControlId("StepList")); steps != nullptr) {
      for (const double step : form::kTurnSteps) {
        SendMessageW(steps, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(form::StepChoiceText(step)).c_str()));
      }
      const auto* offered = std::ranges::find(form::kTurnSteps, chosen_.step);
      SendMessageW(steps, CB_SETCURSEL,
                   offered == std::end(form::kTurnSteps) ? 0 : static_cast<WPARAM>(offered - form::kTurnSteps), 0);
    }
    CheckDlgButton(dialog, SaveOptionControlId("Transparent"), chosen_.picture.transparentBackground ? BST_CHECKED : 0);
    // The system sets no default button in a dialog whose controls it did not make.
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    SetFocus(list);
  }

  void MakeControl(HWND dialog, const form::OptionControl& control) const {
    const NativeOptionControl native = NativeControlOf(control.Kind);
    const form::Rect place = form::ScaledToTextHeight(control.Place, font_.textHeight);
    // A drop-down list's height is that of its field and its open list.
    const bool list =
        control.Kind == form::OptionControlKind::ZoomList || control.Kind == form::OptionControlKind::StepList;
    const int height = list ? place.Height * (1 + ListLines(control.Kind)) : place.Height;
    const HWND made = CreateWindowExW(
        0, native.className, Wide(control.Caption).c_str(), WS_CHILD | WS_VISIBLE | native.style, place.Left, place.Top,
        place.Width, height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(SaveOptionControlId(control.Name))),
        GetModuleHandleW(nullptr), nullptr);
    if (made == nullptr) ThrowLastError("CreateWindowExW");
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_.handle), FALSE);
    // The system would name the zoom list by the zoom it shows.
    SetAccessibleTexts(made, {Wide(form::AccessibleOptionName(control.Name)), native.role, {}});
  }

  // The options as the dialog shows them; the step as offered where it has no list.
  [[nodiscard]] session::TurnSaveOptions Shown(HWND dialog) const {
    const auto line = SendDlgItemMessageW(dialog, SaveOptionControlId("ZoomList"), CB_GETCURSEL, 0, 0);
    session::TurnSaveOptions shown{{kMinZoom + static_cast<int>(std::max<LRESULT>(line, 0)),
                                    IsDlgButtonChecked(dialog, SaveOptionControlId("Transparent")) == BST_CHECKED},
                                   chosen_.step};
    if (GetDlgItem(dialog, SaveOptionControlId("StepList")) != nullptr) {
      const auto step = SendDlgItemMessageW(dialog, SaveOptionControlId("StepList"), CB_GETCURSEL, 0, 0);
      shown.step = form::kTurnSteps[std::clamp<LRESULT>(step, 0, std::size(form::kTurnSteps) - 1)];
    }
    return shown;
  }

  DialogFont font_;
  OptionsLayout layout_;
  session::TurnSaveOptions chosen_;
  form::Size picture_;
};

}  // namespace

// The turn's dialog has every control of the plain one: a control's id is
// its place there.
int SaveOptionControlId(std::string_view name) {
  const form::OptionControl& control = form::FindOptionControl(name);
  if (control.Kind == form::OptionControlKind::AcceptButton) return IDOK;
  if (control.Kind == form::OptionControlKind::CancelButton) return IDCANCEL;
  const auto controls = form::TurnSaveOptionControls();
  return kFirstOptionId +
         static_cast<int>(std::ranges::find(controls, name, &form::OptionControl::Name) - controls.begin());
}

std::optional<PictureOptions> AskSaveOptions(HWND owner, const DialogFont& font, const PictureOptions& current,
                                             form::Size picture) {
  const std::optional<session::TurnSaveOptions> chosen =
      SaveOptionsDialog(font, {form::SaveOptionControls(), form::kSaveOptionsClientSize}, {current}, picture)
          .Ask(owner);
  if (!chosen) return std::nullopt;
  return chosen->picture;
}

std::optional<session::TurnSaveOptions> AskTurnSaveOptions(HWND owner, const DialogFont& font,
                                                           const session::TurnSaveOptions& current,
                                                           form::Size picture) {
  return SaveOptionsDialog(font, {form::TurnSaveOptionControls(), form::kTurnSaveOptionsClientSize}, current, picture)
      .Ask(owner);
}

}  // namespace crystal::win

#include "win/menu_actions.h"

#include <cderr.h>
#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/user_locale.h"
#include "core/utf16.h"
#include "form/form.h"
#include "form/help_texts.h"
#include "form/menu_texts.h"
#include "picture/dib.h"
#include "picture/picture_file.h"
#include "picture/print_factor.h"
#include "session/picture_name.h"
#include "win/callback_guard.h"
#include "win/handles.h"
#include "win/image_control.h"
#include "win/placement.h"
#include "win/save_options_dialog.h"

namespace crystal::win {
namespace {

constexpr DWORD kManualStyle = WS_OVERLAPPEDWINDOW;
// Another program may hold the clipboard for a moment: so many tries, so
// many milliseconds apart, before the copy is given up.
constexpr int kClipboardTries = 5;
constexpr DWORD kClipboardRetryDelay = 20;

// The filter list of the save dialog: PNG first, then SVG.
std::wstring SaveFilter() {
  std::wstring filter;
  for (const auto& [type, pattern] :
       {std::pair{form::kPngFileType, L"*.png"}, std::pair{form::kSvgFileType, L"*.svg"}}) {
    const std::wstring entry = Wide(type) + L" (" + pattern + L")";
    filter += entry + L'\0' + pattern + L'\0';
  }
  return filter + L'\0';
}

// A name chosen in the save dialog, with the file type chosen beside it.
struct ChosenName {
  std::wstring path;
  DWORD filterIndex = 0;
};

// One showing of the system's save dialog with room for `room` characters of
// name; it adds the chosen type's ending to a name without one and asks
// before overwriting a file. False when it was cancelled or failed: after
// FNERR_BUFFERTOOSMALL, the room it needs is the first character of `path`.
bool ShowSaveDialog(HWND owner, std::size_t room, ChosenName& chosen) {
  const std::wstring filter = SaveFilter();
  const std::wstring title = Wide(form::kSaveTitle);
  chosen.path = L"crystal.png";  // the name offered; the dialog writes the chosen one over it
  chosen.path.resize(room, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.path.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.path.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"png";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  const bool chose = GetSaveFileNameW(&dialog) != FALSE;
  chosen.filterIndex = dialog.nFilterIndex;
  return chose;
}

// The dialog's room for the name is that of the longest path the system
// takes; should a name still not fit, the dialog is shown again with the
// room it asked for, rather than the name taken for a cancel.
std::optional<ChosenName> AskSaveName(HWND owner) {
  constexpr std::size_t kLongestPath = 32768;
  ChosenName chosen;
  for (std::size_t room = kLongestPath; !ShowSaveDialog(owner, room, chosen);) {
    const std::size_t needed = static_cast<WORD>(chosen.path[0]);
    if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL || needed <= room) return std::nullopt;
    room = needed;
  }
  chosen.path.resize(chosen.path.find(L'\0'));
  return chosen;
}

std::optional<session::SaveTarget> AskSaveFile(HWND owner) {
  const std::optional<ChosenName> chosen = AskSaveName(owner);
  if (!chosen) return std::nullopt;
  return session::CompleteFileName(Utf8FromWide(chosen->path),
                                   chosen->filterIndex == 2 ? PictureFormat::Svg : PictureFormat::Png);
}

bool PrintPage(HDC printer, const Raster& raster) {
  const std::wstring name = Wide(form::kPrintedDocumentName);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocW(printer, &document) <= 0) return false;
  const int width = GetDeviceCaps(printer, HORZRES);
  const int height = GetDeviceCaps(printer, VERTRES);
  const int scale = PrintFactor({width, height}, {raster.Width(), raster.Height()});
  const bool printed = StartPage(printer) > 0 &&
                       CopyRaster(printer, raster, (width - raster.Width() * scale) / 2,
                                  (height - raster.Height() * scale) / 2, scale) &&
                       EndPage(printer) > 0;
  if (!printed) {
    AbortDoc(printer);  // nothing of the document goes to the printer
    return false;
  }
  return EndDoc(printer) > 0;
}

form::Values HelpValues(const std::wstring& coordinateFile) {
  return {{"program", std::string(form::kProgramNameAndVersion)},
          {"file", Utf8FromWide(coordinateFile)},
          {"decimal", Utf8FromWide(WideChar(UserDecimalSymbol()))}};
}

std::wstring PlainHelp(std::string_view text, const std::wstring& coordinateFile) {
  return WithWindowsLineEnds(Wide(form::ToPlainText(text, HelpValues(coordinateFile))));
}

// The system's font for message text, whose face the manual's text takes.
LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics.lfMessageFont;
}

// The rich-text control keeps no caret: a read-only text has no place to
// type at, and a blinking bar over it only distracts. The control makes its
// caret when it takes the focus and again as the selection moves, within the
// message that moved it; the caret goes once the message is handled.
LRESULT CALLBACK CaretlessProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                    DWORD_PTR /*data*/) noexcept {
  return Guarded(
      [=] {
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        if (GetFocus() == control) DestroyCaret();
        return result;
      },
      0);
}

// Memory the clipboard takes over, holding `bytes`.
OwnedGlobal GlobalCopy(std::string_view bytes) {
  OwnedGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  if (memory == nullptr) throw std::bad_alloc();
  auto* locked = static_cast<char*>(GlobalLock(memory.get()));
  if (locked == nullptr) throw std::runtime_error(std::string(form::kCopyFailed));
  bytes.copy(locked, bytes.size());
  GlobalUnlock(memory.get());
  return memory;
}

// The clipboard, open for `owner` while this lives.
class OpenClipboardFor {
 public:
  explicit OpenClipboardFor(HWND owner) {
    for (int attempt = 1; OpenClipboard(owner) == FALSE; ++attempt) {
      if (attempt == kClipboardTries) throw std::runtime_error(std::string(form::kCopyFailed));
      Sleep(kClipboardRetryDelay);
    }
  }
  OpenClipboardFor(const OpenClipboardFor&) = delete;
  OpenClipboardFor& operator=(const OpenClipboardFor&) = delete;
  ~OpenClipboardFor() { CloseClipboard(); }
};

// Hands `bytes` to the open clipboard in `format`; the clipboard owns them after.
void Put(UINT format, std::string_view bytes) {
  OwnedGlobal memory = GlobalCopy(bytes);
  if (SetClipboardData(format, memory.get()) == nullptr) throw std::runtime_error(std::string(form::kCopyFailed));
  static_cast<void>(memory.release());
}

}  // namespace

ManualWindow::ManualWindow(HWND owner, const std::string& rtf) : richEdit_(LoadLibraryW(L"msftedit.dll")) {
  if (richEdit_ == nullptr) ThrowLastError("LoadLibraryW(msftedit.dll)");
  Create({L"CrystalManual", COLOR_WINDOW}, Wide(form::kManualTitle).c_str(),
         {kManualStyle, 0, FrameCentredOver(owner, form::kManualClientSize, kManualStyle), owner});
  text_ = CreateWindowExW(0, MSFTEDIT_CLASS, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 0,
                          Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (text_ == nullptr) ThrowLastError("CreateWindowExW(RICHEDIT50W)");
  SetWindowSubclass(text_, &CaretlessProcedure, 0, 0);
  SETTEXTEX setting{ST_DEFAULT, CP_ACP};
  SendMessageW(text_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&setting), reinterpret_cast<LPARAM>(rtf.c_str()));
  SendMessageW(text_, EM_SETSEL, 0, 0);  // the text shows from its title
  RECT client{};
  GetClientRect(Handle(), &client);
  MoveWindow(text_, 0, 0, client.right, client.bottom, FALSE);
}

ManualWindow::~ManualWindow() { Destroy(); }

bool ManualWindow::TakesEscape(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE || Handle() == nullptr) return false;
  if (GetAncestor(message.hwnd, GA_ROOT) != Handle()) return false;
  DestroyWindow(Handle());
  return true;
}

LRESULT ManualWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: MoveWindow(text_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(text_); return 0;
    default: return Default(message, wParam, lParam);
  }
}

MenuActions::MenuActions(HWND window, session::Session& session, const DialogFont& font)
    : window_(window), session_(&session), font_(font) {}

bool MenuActions::HasPicture(std::string_view title, std::string_view verb) const {
  if (session_->HasPicture()) return true;
  MessageBoxW(window_, Wide(form::NothingDrawnYet(verb)).c_str(), Wide(title).c_str(), MB_OK | MB_ICONINFORMATION);
  return false;
}

void MenuActions::SaveVisualization() {
  if (!HasPicture(form::kSaveTitle, form::kSaveVerb)) return;
  const PlotArea& area = session_->Area();
  const std::optional<PictureOptions> options =
      AskSaveOptions(window_, font_, session_->SaveOptions(), {area.Width(), area.Height()});
  if (!options) return;
  session_->ChooseSaveOptions(*options);
  const std::optional<session::SaveTarget> target = AskSaveFile(window_);
  if (!target) return;
  session_->SavePicture(Wide(target->path), target->format);
}

void MenuActions::Print() {
  if (!HasPicture(form::kPrintTitle, form::kPrintVerb)) return;
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  const bool chosen = PrintDlgW(&dialog) != FALSE;
  // Whatever the dialog handed over is ours, also when it was cancelled.
  const OwnedGlobal devMode(dialog.hDevMode);
  const OwnedGlobal devNames(dialog.hDevNames);
  const OwnedDc printer(dialog.hDC);
  if (!chosen) return;
  if (!PrintPage(printer.get(), *session_->Area().Picture())) throw std::runtime_error(std::string(form::kPrintFailed));
}

// CF_DIB for every program, and the PNG file's bytes under the registered
// "PNG" format for those that prefer it; both encoded before the clipboard
// is opened, so that it is held only as long as the handing over takes.
void MenuActions::CopyPicture() {
  if (!HasPicture(form::kCopyTitle, form::kCopyVerb)) return;
  const Raster& raster = *session_->Area().Picture();
  const std::string dib = DeviceIndependentBitmap(raster);
  const std::string png = EncodePng(raster);
  const UINT pngFormat = RegisterClipboardFormatW(L"PNG");
  const OpenClipboardFor clipboard(window_);
  EmptyClipboard();
  Put(CF_DIB, dib);
  Put(pngFormat, png);
}

void MenuActions::About() {
  MessageBoxW(window_, PlainHelp(form::AboutText(), session_->CoordinateFilePath().wstring()).c_str(),
              Wide(form::kAboutTitle).c_str(), MB_OK | MB_ICONINFORMATION);
}

void MenuActions::ShowManual() {
  if (manual_ == nullptr || manual_->Handle() == nullptr) {
    const LOGFONTW font = MessageFont();
    manual_ = std::make_unique<ManualWindow>(
        window_, form::ToRtf(form::ManualText(), HelpValues(session_->CoordinateFilePath().wstring()),
                             Utf8FromWide(font.lfFaceName)));
  }
  ShowWindow(manual_->Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(manual_->Handle());
}

bool MenuActions::PreTranslate(const MSG& message) { return manual_ != nullptr && manual_->TakesEscape(message); }

}  // namespace crystal::win

#include "win/accessibility.h"

// after windows.h
#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <memory>
#include <new>
#include <utility>

#include "win/callback_guard.h"

namespace crystal::win {
namespace {

using SharedTexts = std::shared_ptr<AccessibleTexts>;

constexpr UINT_PTR kSubclassId = 0;
// The control's texts, for SetAccessibleDescription to find.
constexpr const wchar_t* kTextsProperty = L"CrystalAccessibleTexts";

// The interfaces go by __uuidof, not by the IID_ symbols: the import library
// of the accessibility DLL has an IID_IAccessible of its own, a function's
// thunk, and which one the linker takes depends on the order of libraries.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// A copy of `text` for the caller, who frees it; S_FALSE for none.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The system's accessible object for a control with the program's name,
// role and description over its own. The texts are shared with the window,
// so a description set later reaches a screen reader that already holds
// the object, and the object outlives the window safely. Other interfaces
// a screen reader asks for (the children's enumeration, the window handle)
// are the system object's.
class AnnotatedAccessible final : public IAccessible {
 public:
  AnnotatedAccessible(IAccessible* system, SharedTexts texts) : system_(system), texts_(std::move(texts)) {}
  AnnotatedAccessible(const AnnotatedAccessible&) = delete;
  AnnotatedAccessible& operator=(const AnnotatedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return system_->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return system_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* wrongArgument) override {
    return system_->Invoke(id, iid, locale, flags, parameters, result, exception, wrongArgument);
  }

  // IAccessible: the program's texts for the control itself.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsSelf(child) && !texts_->name.empty()) return ReturnText(texts_->name, name);
    return system_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && !texts_->description.empty()) return ReturnText(texts_->description, description);
    return system_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || texts_->role == 0) return system_->get_accRole(child, role);
    if (role == nullptr) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = texts_->role;
    return S_OK;
  }

  // IAccessible: the rest is the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return system_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return system_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return system_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return system_->get_accSelection(children); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return system_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return system_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return system_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return system_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  ~AnnotatedAccessible() { system_->Release(); }

  IAccessible* system_;  // owned: one reference
  SharedTexts texts_;
  std::atomic<ULONG> references_ = 1;
};

// The answer to WM_GETOBJECT for the control's client area: the object
// marshalled for the asking screen reader, or 0 to leave it to the system.
// Marshalling takes COM on this thread; the program sets it up at the first
// question, as the apartment of the window's thread, and keeps it.
LRESULT AnnotatedObject(HWND control, WPARAM flags, const SharedTexts& texts) noexcept {
  static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)com;
  IAccessible* system = nullptr;
  if (FAILED(
          CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system)))) {
    return 0;
  }
  auto* annotated = new (std::nothrow) AnnotatedAccessible(system, texts);
  if (annotated == nullptr) {
    system->Release();
    return 0;
  }
  const LRESULT answer = LresultFromObject(__uuidof(IAccessible), flags, annotated);
  annotated->Release();  // the answer holds its own reference
  return answer > 0 ? answer : 0;
}

LRESULT AccessibleAnswer(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);

// No error leaves for the system's frames: one is kept (callback_guard.h),
// and the control answers as though it had no object of its own.
LRESULT CALLBACK AccessibleProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data) noexcept {
  return Guarded([=] { return AccessibleAnswer(control, message, wParam, lParam, id, data); }, 0);
}

LRESULT AccessibleAnswer(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  auto* texts = reinterpret_cast<SharedTexts*>(data);
  switch (message) {
    case WM_GETOBJECT:
      if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (const LRESULT answer = AnnotatedObject(control, wParam, *texts); answer != 0) return answer;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(control, &AccessibleProcedure, id);
      RemovePropW(control, kTextsProperty);
      delete texts;
      break;
    default: break;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void SetAccessibleTexts(HWND control, AccessibleTexts texts) {
  if (auto* shared = static_cast<SharedTexts*>(GetPropW(control, kTextsProperty))) {
    **shared = std::move(texts);
    return;
  }
  auto owned = std::make_unique<SharedTexts>(std::make_shared<AccessibleTexts>(std::move(texts)));
  if (!SetPropW(control, kTextsProperty, owned.get())) return;
  if (!SetWindowSubclass(control, &AccessibleProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(owned.get()))) {
    RemovePropW(control, kTextsProperty);
    return;
  }
  (void)owned.release();  // the window's from now on, deleted with it
}

void SetAccessibleDescription(HWND control, const std::wstring& description) {
  auto* shared = static_cast<SharedTexts*>(GetPropW(control, kTextsProperty));
  if (shared == nullptr || (*shared)->description == description) return;
  (*shared)->description = description;
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace crystal::win

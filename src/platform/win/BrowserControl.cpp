/*
 * Creates the WebBrowser control on the caller's thread and runs its embedding in a fixed order:
 * start OLE, make a BrowserSite, create the control, give it the site, activate it in place, then
 * subscribe the site to its events. Each step that fails throws through Check, and the control
 * being built is held by a unique_ptr, so the destructor undoes just the steps done so far.
 * Navigate and the control's events both report through the site, which tracks the page's state.
 */
#include "platform/win/BrowserControl.h"

#include <exdisp.h>
#include <ocidl.h>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/win/WideText.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

// The control's registered name, as the error names it.
constexpr char kControlName[] = "Shell.Explorer.2";

// The error joins the failed step, the control's name and the system's text for the HRESULT.
void Check(HRESULT result, const char* operation) {
  if (FAILED(result)) {
    throw RuntimeError(err::kCannotCreateObject,
                       SystemFailureDescription(operation, kControlName, WindowsErrorText(result)));
  }
}

template <typename Interface>
void Drop(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace

std::unique_ptr<BrowserControl> BrowserControl::Create(HWND parent, const RECT& area) {
  // A bad parent is reported through the same error path as a COM failure, with the system's text
  // for an invalid window handle.
  if (!::IsWindow(parent)) Check(HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE), "Place the web browser control");
  // The constructor is private, hence new instead of make_unique.
  std::unique_ptr<BrowserControl> control(new BrowserControl);
  // The control needs a single-threaded apartment with OLE started on it; a
  // thread that joined the multithreaded apartment is refused here.
  Check(::OleInitialize(nullptr), "Start OLE for the web browser control");
  // Set only after OleInitialize succeeded, so the destructor calls OleUninitialize just for a
  // successful start.
  control->oleStarted_ = true;
  control->Embed(parent, area);
  return control;
}

void BrowserControl::Embed(HWND parent, const RECT& area) {
  // The site is created with one reference, owned by this object and released in the destructor.
  site_ = new BrowserSite(parent, area);
  Check(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                           reinterpret_cast<void**>(&object_)),
        "Create the web browser control");
  Check(object_->SetClientSite(site_), "Place the web browser control");
  ::OleSetContainedObject(object_, TRUE);
  Check(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)),
        "Reach the web browser control");
  // The site learns the control's identity before any event can come, so that IsTopLevel can match
  // the first one.
  site_->Watch(browser_);
  RECT placed = area;
  Check(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, parent, &placed),
        "Show the web browser control");
  ListenToEvents();
}

// Without its events the control could not tell a loaded page from one
// that failed, so a control that withholds them is no use here.
void BrowserControl::ListenToEvents() {
  IConnectionPointContainer* points = nullptr;
  Check(browser_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)),
        "Listen to the web browser control");
  // The container is released before Check, so it is not leaked when no connection point is found.
  const HRESULT found = points->FindConnectionPoint(DIID_DWebBrowserEvents2, &events_);
  points->Release();
  Check(found, "Listen to the web browser control");
  // A nonzero cookie marks the subscription, and the destructor unsubscribes only then.
  Check(events_->Advise(static_cast<IDispatch*>(site_), &eventsCookie_), "Listen to the web browser control");
}

BrowserControl::~BrowserControl() {
  // Unsubscribing first stops events reaching the site while the control is torn down.
  if (events_ != nullptr && eventsCookie_ != 0) events_->Unadvise(eventsCookie_);
  Drop(events_);
  if (browser_ != nullptr) browser_->Stop();
  Drop(browser_);
  if (object_ != nullptr) {
    object_->Close(OLECLOSE_NOSAVE);
    // Clearing the client site makes the control drop the references it holds on the site, before
    // this object releases its own.
    object_->SetClientSite(nullptr);
  }
  Drop(object_);
  Drop(site_);
  // OLE is stopped last, after every COM object of the control is gone.
  if (oleStarted_) ::OleUninitialize();
}

void BrowserControl::Place(const RECT& area) {
  // The site keeps the new area too, so later GetWindowContext calls report where the control now
  // sits.
  site_->SetArea(area);
  IOleInPlaceObject* inPlace = nullptr;
  if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
    // The same rectangle serves as position and clip, so the control draws all of it and nothing
    // beyond.
    inPlace->SetObjectRects(&area, &area);
    inPlace->Release();
  }
}

void BrowserControl::Navigate(const std::string& url) {
  // The state is set to loading before Navigate, so events the control raises during the call
  // count toward this navigation.
  site_->Navigating();
  BSTR address = ::SysAllocString(Widen(url).c_str());
  VARIANT none;
  ::VariantInit(&none);
  const HRESULT started = browser_->Navigate(address, &none, &none, &none, &none);
  ::SysFreeString(address);
  // A refused navigation goes straight to failed, and no event from the control follows it.
  if (FAILED(started)) site_->Failed();
}

}  // namespace pelk

/*
 * Implements the COM side a WebBrowser control talks to: the client site, the in-place frame and
 * the event sink, all through one reference-counted object. The control asks it for window, area
 * and frame; its events arrive in Invoke. Navigating, Failed and Invoke all go through Move, which
 * holds the state of the current top-level navigation and reports each change to the callback.
 * Invoke moves only a loading page, so the first of document complete and navigation error decides
 * each navigation.
 */
#include "platform/win/BrowserSite.h"

#include <exdisp.h>
#include <exdispid.h>

namespace pelk {

BrowserSite::BrowserSite(HWND window, const RECT& area) : window_(window), area_(area) {}

// The identity is released at once and kept as a bare pointer only to compare against; a failed
// query leaves browser_ null, so no event counts as top-level.
void BrowserSite::Watch(IUnknown* browser) {
  // COM compares objects by the pointer their IUnknown gives.
  IUnknown* identity = nullptr;
  if (SUCCEEDED(browser->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) {
    browser_ = identity;
    identity->Release();
  }
}

void BrowserSite::Navigating() { Move(BrowserPage::kLoading); }

void BrowserSite::Failed() { Move(BrowserPage::kFailed); }

void BrowserSite::Move(BrowserPage page) {
  // Moving to the state already held calls nothing, so the callback sees only real changes.
  if (page == page_) return;
  page_ = page;
  if (changed_) changed_(page);
}

STDMETHODIMP BrowserSite::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // IUnknown always goes through the IOleClientSite base, so every query for it returns the same
  // pointer, as COM identity needs.
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
    *object = static_cast<IDispatch*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Each interface handed out carries a reference of its own, as COM requires.
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) BrowserSite::AddRef() { return ++references_; }

STDMETHODIMP_(ULONG) BrowserSite::Release() {
  // The count is read into left before any delete, as members are gone once the object deletes
  // itself.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

STDMETHODIMP BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  *moniker = nullptr;
  return E_NOTIMPL;
}

// No container: the control is the only object in the window.
STDMETHODIMP BrowserSite::GetContainer(IOleContainer** container) {
  *container = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP BrowserSite::GetWindow(HWND* window) {
  *window = window_;
  return S_OK;
}

STDMETHODIMP BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                           RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* frameInfo) {
  *frame = static_cast<IOleInPlaceFrame*>(this);
  // The frame handed out is this object, so it takes the reference its caller will release.
  AddRef();
  *document = nullptr;
  *position = area_;
  *clip = area_;
  // The frame reports no MDI, this window as frame and no accelerator table.
  frameInfo->fMDIApp = FALSE;
  frameInfo->hwndFrame = window_;
  frameInfo->haccel = nullptr;
  frameInfo->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP BrowserSite::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

bool BrowserSite::IsTopLevel(const VARIANT& object) const {
  if (object.vt != VT_DISPATCH || object.pdispVal == nullptr) return false;
  IUnknown* identity = nullptr;
  if (FAILED(object.pdispVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) return false;
  // Releasing before the compare is enough, as only the pointer's value is compared afterwards.
  identity->Release();
  return identity == browser_;
}

// The arguments come last first. Frames of a page send the same events;
// only the top-level document decides. After a navigation error the
// control loads an error page of its own, whose completion changes nothing.
STDMETHODIMP BrowserSite::Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                 UINT*) {
  // An event without parameters changes nothing.
  if (parameters == nullptr) return S_OK;
  const UINT count = parameters->cArgs;
  // In reverse order the document-complete object, the first of two arguments, sits at index 1;
  // the navigation-error object, the first of five, sits at index 4.
  if (event == DISPID_DOCUMENTCOMPLETE && count == 2 && IsTopLevel(parameters->rgvarg[1])) {
    // After an error the error page's completion finds the state failed and is ignored, as is a
    // second completion of a page already loaded.
    if (page_ == BrowserPage::kLoading) Move(BrowserPage::kLoaded);
  } else if (event == DISPID_NAVIGATEERROR && count == 5 && IsTopLevel(parameters->rgvarg[4])) {
    if (page_ == BrowserPage::kLoading) Move(BrowserPage::kFailed);
  }
  return S_OK;
}

}  // namespace pelk

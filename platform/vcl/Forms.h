#pragma once
// Windows (TForm), data modules and the application object.
//
// Creating: a window's constructor builds its layout and binds its events; its create event runs
// after the whole constructor chain, so a window is created with Create<T>(owner, args...) (or
// Application->CreateForm), which constructs it and then runs OnCreate. Freeing: Free() runs
// OnDestroy and deletes; Release() does the same once pending messages are through; an owner frees
// what it owns (a window owned by a window, a data module or the application).
//
// Handler convention: a layout binds OnShow = [this](TObject* s) { FormShow(s); } with FormShow
// virtual, so the most derived window's handler takes the event; that handler calls the base's first.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

#include "platform/vcl/Control.h"
#include "platform/vcl/Services.h"

class QEventLoop;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// Class name of an object as the system knows it ("TF_Erro", "TSpeedButton" ...): every window and
// control class declares Q_OBJECT.
QString ClassName(const QObject* o);
// Gives one object the class name it reports: a window class configured by data (one C++ class serving
// several named windows) reports the name of the window it is. The name is kept in the object's
// dynamic property kClassNameProperty, which the host program reads without this library.
inline constexpr const char* kClassNameProperty = "korva_class_name";
void SetClassName(QObject* o, const QString& name);
// True when the object's class is `className` or derives from it.
bool InheritsFrom(const QObject* o, const char* className);
// The component named `name` (letter case ignored) among the components that `owner` owns: its
// descendants, without entering the windows and data modules it owns.
QObject* FindOwnedComponent(const QObject* owner, const QString& name);
QList<QObject*> OwnedComponents(const QObject* owner);

class TForm : public TWinControlT<QWidget> {
  Q_OBJECT

public:
  // owner: a window or widget (the new window is its child window), the application or another
  // object (the window is freed when it is), or nullptr (the caller frees it).
  explicit TForm(QObject* owner, const QString& name = {});
  ~TForm() override;

  QString ClassName() const { return ::ClassName(this); }
  QObject* Owner() const { return owner_; }
  QObject* FindComponent(const QString& name) const { return FindOwnedComponent(this, name); }
  // The named component as T; nullptr when there is none or it is of another class.
  template <class T>
  T* Find(const QString& name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }
  QList<QObject*> Components() const { return OwnedComponents(this); }
  int ComponentCount() const { return int(Components().size()); }

  QString Caption() const override { return windowTitle(); }
  void SetCaption(const QString& caption) override { setWindowTitle(caption); }

  // The window sees keys before its controls (its OnKeyDown and OnKeyPress run first).
  bool KeyPreview = false;
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  TPosition Position = poDesigned;
  TWindowState WindowState() const;
  void SetWindowState(TWindowState s);
  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }
  void SetClientWidth(int w) { resize(w, height()); }
  void SetClientHeight(int h) { resize(width(), h); }
  void SetBounds(int left, int top, int width, int height) override;
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  QRect ClientRect() const override;

  // The control that has the focus, or that gets it when the window activates.
  TControl* ActiveControl() const;
  // nullptr takes the focus from the active control: its exit event runs (and a data-aware control
  // writes its text to its field); failures there go to the application's failure handler.
  void SetActiveControl(TControl* c);
  // Focus to the next (or previous) control in tab order after `current` (from the first when null).
  void SelectNext(TControl* current, bool forward = true, bool checkTabStop = true);
  // The focusable controls in tab order.
  QList<TControl*> TabList(bool checkTabStop = true) const;

  // Activates the window when it is shown.
  void SetFocus() override;
  // Modeless show: OnShow, then the window appears and activates.
  void Show();
  void Hide();
  void SetVisible(bool visible) override;
  // Shows the window modally and returns its modal result; setting ModalResult ends the run once
  // OnCloseQuery and OnClose allow it. An exception of OnShow reaches the caller.
  TModalResult ShowModal();
  // Modal: sets ModalResult to mrCancel. Modeless: OnCloseQuery, OnClose, then hides, frees (caFree)
  // or leaves the window as it is (caNone).
  void Close();
  // Frees the window once the pending messages are through (ProcessMessages).
  void Release();
  // Runs OnDestroy and deletes the window.
  void Free();
  bool Modal() const { return modal_; }
  bool Active() const;
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r);
  // OnCloseQuery's answer (true when none is bound).
  bool CloseQuery();
  // Ends the modal run when ModalResult is set and OnCloseQuery and OnClose allow it; a refusal sets
  // ModalResult back to mrNone. True when the run has ended.
  bool CheckModalEnd();
  bool ModalEnded() const { return !modal_ || modalEnded_; }
  // Ends the modal run at once with `r`, asking nothing (a scripted run whose window cannot close).
  void ForceModalEnd(TModalResult r);

  // Runs OnCreate once (Create<T> and CreateForm call it; a show runs it when nobody did).
  void DoCreate();
  bool Created() const { return created_; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  friend class TApplication;
  friend class TControl;
  void showWindow();
  void placeWindow();
  void doDestroy();
  void freeOwned();
  // The focus came to `c`: the previous control's exit, then `c`'s enter.
  void focusArrived(TControl* c);

  QPointer<QObject> owner_;
  TBorderStyle borderStyle_ = bsSizeable;
  TWindowState pendingState_ = wsNormal;
  QPointer<TMainMenu> menu_;
  QPointer<QWidget> activeControl_;
  bool entered_ = false;
  TControl* exiting_ = nullptr;
  bool created_ = false;
  bool destroyed_ = false;
  bool modal_ = false;
  bool modalEnded_ = false;
  bool placed_ = false;
  TModalResult modalResult_ = mrNone;
  QEventLoop* modalLoop_ = nullptr;
  friend class QtServices;
};

// A container of non-visual components (connections, queries, data sources).
class TDataModule : public QObject {
  Q_OBJECT

public:
  explicit TDataModule(QObject* owner, const QString& name = {});
  ~TDataModule() override;

  QString ClassName() const { return ::ClassName(this); }
  QObject* Owner() const { return owner_; }
  QObject* FindComponent(const QString& name) const { return FindOwnedComponent(this, name); }
  template <class T>
  T* Find(const QString& name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }
  QString Name() const { return objectName(); }

  void DoCreate();
  void Free();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

private:
  void doDestroy();
  QPointer<QObject> owner_;
  bool created_ = false;
  bool destroyed_ = false;
};

// Constructs a window or data module and runs its create event: Create<TF_Erro>(Application).
template <class T, class... A>
T* Create(A&&... args) {
  T* t = new T(std::forward<A>(args)...);
  t->DoCreate();
  return t;
}

// Frees a window or data module held in a pointer and clears the pointer.
template <class T>
void FreeAndNil(T*& p) {
  T* t = p;
  p = nullptr;
  if (t) t->Free();
}
template <class T>
void FreeAndNil(QPointer<T>& p) {
  T* t = p.data();
  p = nullptr;
  if (t) t->Free();
}

class TApplication : public QObject {
  Q_OBJECT

public:
  TApplication();
  ~TApplication() override;

  // The failure handler: every exception that escapes an event handler comes here (EAbort never
  // does). Without one, the failure's text is shown in an error message box.
  TExceptionEvent OnException;
  QString Title;

  // The main window: the host's window given by SetHandle, else the first window CreateForm made.
  QWidget* Handle() const { return handle_; }
  void SetHandle(QWidget* w) { handle_ = w; }
  TForm* MainForm() const { return mainForm_; }

  // Creates a window owned by the application into `ref` (set before the create event runs); the
  // first one becomes the main window.
  template <class T, class... A>
  T* CreateForm(T*& ref, A&&... args) {
    T* t = new T(this, std::forward<A>(args)...);
    ref = t;
    registerMain(t);
    t->DoCreate();
    return t;
  }
  template <class T, class... A>
  T* CreateForm(QPointer<T>& ref, A&&... args) {
    T* t = new T(this, std::forward<A>(args)...);
    ref = t;
    registerMain(t);
    t->DoCreate();
    return t;
  }

  // The windows and data modules the application owns, oldest first.
  QList<QObject*> Components() const;
  int ComponentCount() const { return int(Components().size()); }
  QObject* FindComponent(const QString& name) const;
  // Frees everything the application owns, newest first.
  void DestroyComponents();

  // Hands an exception to the failure handler (EAbort is dropped).
  void HandleException(QObject* sender, std::exception_ptr e) noexcept;
  void ShowException(const Exception& e);
  int MessageBox(const QString& text, const QString& caption, int flags);
  void ProcessMessages();

  // Called for every window when its create event is about to run (the text tables hook here).
  // Returns an id for RemoveFormCreateHook.
  int AddFormCreateHook(std::function<void(TForm*)> hook);
  void RemoveFormCreateHook(int id);
  void RunFormCreateHooks(TForm* f);

  void AddComponent(QObject* c);
  void RemoveComponent(QObject* c);

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void registerMain(TForm* f);
  void focusChanged(QWidget* old, QWidget* now);
  bool handleKey(QWidget* w, QKeyEvent* e);

  QPointer<QWidget> handle_;
  QPointer<TForm> mainForm_;
  QList<QPointer<QObject>> components_;
  QList<QPair<int, std::function<void(TForm*)>>> createHooks_;
  int nextHook_ = 0;
  bool handling_ = false;
};

TApplication* ApplicationInstance();
// Application->CreateForm(...), Application->OnException = ..., new TF_X(Application).
struct TApplicationRef {
  TApplication* operator->() const { return ApplicationInstance(); }
  operator TApplication*() const { return ApplicationInstance(); }
  operator QObject*() const { return ApplicationInstance(); }
};
inline constexpr TApplicationRef Application{};

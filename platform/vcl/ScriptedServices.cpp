#include "platform/vcl/ScriptedServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

std::string text(const QString& s) { return s.toStdString(); }

QString windowName(const TForm* f) { return f->ClassName() + ':' + f->objectName(); }

// The answer of a question nobody scripted: the most cautious button offered.
TModalResult cautiousAnswer(TMsgDlgButtons b) {
  if (b & mbCancel) return mrCancel;
  if (b & mbNo) return mrNo;
  if (b & mbAbort) return mrAbort;
  if (b & mbOK) return mrOk;
  return mrNone;
}

bool offers(TMsgDlgButtons buttons, TModalResult r) {
  for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll})
    if ((buttons & b) && ButtonResult(b) == r) return true;
  return false;
}

int buttonCount(TMsgDlgButtons b) {
  int n = 0;
  for (unsigned bit = 1; bit <= mbYesToAll; bit <<= 1)
    if (b & bit) ++n;
  return n;
}

}  // namespace

ScriptedServices::ScriptedServices() : previous_(SetServices(this)) {}

ScriptedServices::~ScriptedServices() {
  SetServices(previous_);
  if (!answers_.isEmpty()) ADD_FAILURE() << answers_.size() << " queued answer(s) never asked for";
  if (!modalQueue_.isEmpty()) ADD_FAILURE() << modalQueue_.size() << " modal script(s) never run";
}

QStringList ScriptedServices::MessageTexts() const {
  QStringList l;
  for (const Message& m : messages_) l.append(m.Text);
  return l;
}

TModalResult ScriptedServices::ShowMessageRequest(const TMessageRequest& m) {
  Message rec;
  rec.Kind = m.Kind;
  rec.Text = m.Text;
  rec.Title = m.Title;
  rec.Type = m.Type;
  rec.Buttons = m.Buttons;
  if (buttonCount(m.Buttons) <= 1) {
    // Nothing to choose: the one button.
    rec.Answer = mrOk;
    for (unsigned bit = 1; bit <= mbYesToAll; bit <<= 1)
      if (m.Buttons & bit) rec.Answer = ButtonResult(TMsgDlgBtn(bit));
  } else if (!answers_.isEmpty()) {
    rec.Answer = answers_.takeFirst();
    if (!offers(m.Buttons, rec.Answer))
      ADD_FAILURE() << "answer " << rec.Answer << " is not a button of the question \"" << text(m.Text) << "\"";
  } else {
    ADD_FAILURE() << "no answer queued for the question \"" << text(m.Text) << "\"";
    rec.Answer = cautiousAnswer(m.Buttons);
  }
  messages_.append(rec);
  return rec.Answer;
}

bool ScriptedServices::ExecuteFileDialog(TFileDialogRequest& r) {
  fileDialogs_.append(r);
  if (files_.isEmpty()) {
    ADD_FAILURE() << "no answer queued for the file dialog \"" << text(r.Title) << "\"";
    return false;
  }
  const QString path = files_.takeFirst();
  if (path.isEmpty()) return false;
  r.FileName = path;
  return true;
}

QDateTime ScriptedServices::Now() { return now_.isValid() ? now_ : QDateTime::currentDateTime(); }

void ScriptedServices::SetScreenCursor(TCursor c) {
  cursor_ = c;
  cursors_.append(c);
}

void ScriptedServices::ProcessMessages() {
  ++processed_;
  QCoreApplication::processEvents();
}

void ScriptedServices::RunModal(TForm* form) {
  modalWindows_.append(windowName(form));
  ModalScript script = !modalQueue_.isEmpty() ? modalQueue_.takeFirst() : defaultModal_;
  QPointer<TForm> guard(form);
  if (!script) {
    ADD_FAILURE() << "window " << text(windowName(form)) << " was shown modally with no script";
    form->ForceModalEnd(mrCancel);
    return;
  }
  script(form);
  if (!guard || form->CheckModalEnd()) return;
  if (form->ModalResult() == mrNone) form->Close();
  if (!form->CheckModalEnd()) {
    ADD_FAILURE() << "window " << text(windowName(form)) << " did not close after its script";
    form->ForceModalEnd(mrCancel);
  }
}

void LetModalEnd(TForm* form) {
  if (form && form->Modal()) form->CheckModalEnd();
}

void ClickControl(TForm* form, const QString& name) {
  QPointer<TForm> guard(form);
  QObject* o = form->FindComponent(name);
  if (!o) {
    ADD_FAILURE() << "no component " << text(name) << " in " << text(windowName(form));
    return;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(o))
    b->click();
  else if (auto* item = qobject_cast<TMenuItem*>(o))
    item->trigger();
  else if (auto* c = dynamic_cast<TControl*>(o)) {
    if (c->Widget()->isEnabled()) Guarded(c->Widget(), [c] { c->Click(); });
  } else {
    ADD_FAILURE() << text(name) << " cannot be clicked";
    return;
  }
  if (guard) LetModalEnd(form);
}

void ClickRadioItem(TForm* form, const QString& name, int index) {
  QPointer<TForm> guard(form);
  auto* g = form->Find<TRadioGroup>(name);
  if (!g || !g->Buttons(index)) {
    ADD_FAILURE() << "no radio group " << text(name) << " with item " << index;
    return;
  }
  g->Buttons(index)->click();
  if (guard) LetModalEnd(form);
}

void FocusControl(TForm* form, const QString& name) {
  auto* c = dynamic_cast<TControl*>(form->FindComponent(name));
  if (!c) {
    ADD_FAILURE() << "no control " << text(name) << " in " << text(windowName(form));
    return;
  }
  if (!form->isVisible()) {
    ADD_FAILURE() << text(windowName(form)) << " is not shown";
    return;
  }
  QApplication::setActiveWindow(form);
  Guarded(c->Widget(), [c] { c->SetFocus(); });
}

void PressKey(Word vk, TShiftState shift) {
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  if (!w) {
    ADD_FAILURE() << "no window is active";
    return;
  }
  const int key = VKToQtKey(vk);
  QString t;
  switch (vk) {
    case VK_RETURN: t = QStringLiteral("\r"); break;
    case VK_ESCAPE: t = QString(QChar(27)); break;
    case VK_BACK: t = QString(QChar(8)); break;
    case VK_TAB: t = QStringLiteral("\t"); break;
    case VK_SPACE: t = QStringLiteral(" "); break;
    default:
      if (vk >= 'A' && vk <= 'Z' && !(shift & (ssCtrl | ssAlt))) t = QString(QChar(vk).toLower());
      if (vk >= '0' && vk <= '9' && !(shift & (ssCtrl | ssAlt))) t = QString(QChar(vk));
      break;
  }
  const Qt::KeyboardModifiers mods = ShiftToQtModifiers(shift);
  const int qk = (vk == VK_TAB && (shift & ssShift)) ? int(Qt::Key_Backtab) : key;
  QKeyEvent press(QEvent::KeyPress, qk, mods, t);
  QCoreApplication::sendEvent(w, &press);
  if (QWidget* now = QApplication::focusWidget()) {
    QKeyEvent release(QEvent::KeyRelease, qk, mods, t);
    QCoreApplication::sendEvent(now, &release);
  }
  if (TForm* f = ParentFormOf(w)) LetModalEnd(f);
}

void TypeText(const QString& s) {
  for (QChar c : s) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
      ADD_FAILURE() << "no control has the focus";
      return;
    }
    int key = Qt::Key_unknown;
    if (c.isLetter() && c.unicode() < 128) key = Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c.isDigit()) key = Qt::Key_0 + (c.unicode() - '0');
    if (c == ' ') key = Qt::Key_Space;
    if (c == ',') key = Qt::Key_Comma;
    if (c == '.') key = Qt::Key_Period;
    if (c == '-') key = Qt::Key_Minus;
    if (c == '/') key = Qt::Key_Slash;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

void CloseWindow(TForm* form) {
  QPointer<TForm> guard(form);
  QCloseEvent e;
  QCoreApplication::sendEvent(form, &e);
  if (guard) LetModalEnd(form);
}

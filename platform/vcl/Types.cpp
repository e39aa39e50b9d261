#include "platform/vcl/Types.h"

#include <QHash>

namespace {

struct KeyPair {
  Word vk;
  int qt;
};

// Keys whose code differs between the two worlds (letters and digits share theirs).
constexpr KeyPair kKeys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},         {VK_RETURN, Qt::Key_Return},
    {VK_SHIFT, Qt::Key_Shift},    {VK_CONTROL, Qt::Key_Control}, {VK_MENU, Qt::Key_Alt},
    {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space},     {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},         {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},           {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},      {VK_INSERT, Qt::Key_Insert},   {VK_DELETE, Qt::Key_Delete},
};

}  // namespace

Word QtKeyToVK(int qtKey) {
  if (qtKey == Qt::Key_Enter) return VK_RETURN;
  if (qtKey == Qt::Key_Backtab) return VK_TAB;
  for (const KeyPair& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return Word(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return Word(VK_F1 + (qtKey - Qt::Key_F1));
  return 0;
}

int VKToQtKey(Word vk) {
  for (const KeyPair& k : kKeys)
    if (k.vk == vk) return k.qt;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
  return 0;
}

TShiftState QtModifiersToShift(Qt::KeyboardModifiers m) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  return s;
}

Qt::KeyboardModifiers ShiftToQtModifiers(TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s & ssShift) m |= Qt::ShiftModifier;
  if (s & ssAlt) m |= Qt::AltModifier;
  if (s & ssCtrl) m |= Qt::ControlModifier;
  return m;
}

TShortCut ShortCut(Word key, TShiftState shift) {
  const int k = VKToQtKey(key);
  if (!k) return {};
  return QKeySequence(QKeyCombination(ShiftToQtModifiers(shift), Qt::Key(k)));
}

TShortCut TextToShortCut(const QString& text) {
  // The menu names of the keys, besides Qt's own ("Ctrl+S", "F3").
  static const QHash<QString, QString> names = {
      {"ins", "Ins"},    {"del", "Del"},     {"esc", "Esc"},       {"enter", "Return"},
      {"return", "Return"}, {"pgup", "PgUp"}, {"pgdn", "PgDown"}, {"bksp", "Backspace"},
  };
  QStringList parts = text.split('+', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {};
  QString& last = parts.last();
  last = last.trimmed();
  if (const auto it = names.find(last.toLower()); it != names.end()) last = *it;
  return QKeySequence::fromString(parts.join('+'), QKeySequence::PortableText);
}

QString ShortCutToText(const TShortCut& s) { return s.toString(QKeySequence::PortableText); }

const TColor clBlack(0, 0, 0);
const TColor clWhite(255, 255, 255);
const TColor clNavy(0, 0, 128);
const TColor clRed(255, 0, 0);
const TColor clGreen(0, 128, 0);
const TColor clBlue(0, 0, 255);
const TColor clGray(128, 128, 128);
const TColor clSilver(192, 192, 192);
const TColor clMaroon(128, 0, 0);
const TColor clYellow(255, 255, 0);
// The system colours of the classic desktop theme.
const TColor clWindow(255, 255, 255);
const TColor clScrollBar(200, 200, 200);
const TColor clBtnFace(240, 240, 240);
const TColor clWindowText(0, 0, 0);
const TColor clGrayText(109, 109, 109);
const TColor clInfoBk(255, 255, 225);

#pragma once
// Basic vocabulary of the window layer: event signatures, modal results, key codes, shift states,
// colours, cursors and alignments, as the windows' code spells them.
#include <QChar>
#include <QColor>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/core/Exceptions.h"

// An operation that is not allowed in the control's present state (focusing a hidden control,
// showing a visible window modally ...).
KORVA_EXCEPTION_CLASS(EInvalidOperation, Exception)

using TObject = QObject;
using Word = quint16;

// Shift state of a key or mouse event.
enum TShiftStateFlag : unsigned { ssShift = 0x1, ssAlt = 0x2, ssCtrl = 0x4 };
using TShiftState = unsigned;

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key = 0 swallows the key.
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// Key = 0 swallows the character.
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

// Modal results; they coincide with the answers of the message boxes (IDOK ... IDNO).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

// Virtual key codes of the key events.
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F12 = 0x7B;

// Virtual key code of a Qt key (0 when it has none) and back.
Word QtKeyToVK(int qtKey);
int VKToQtKey(Word vk);
TShiftState QtModifiersToShift(Qt::KeyboardModifiers m);
Qt::KeyboardModifiers ShiftToQtModifiers(TShiftState s);

// Menu shortcuts: a key sequence of one key combination. ShortCut(VK_ESCAPE, 0), TextToShortCut("Ctrl+S").
using TShortCut = QKeySequence;
TShortCut ShortCut(Word key, TShiftState shift);
// "Ctrl+S", "Alt+F4", "Ins", "Del", "Esc", "Enter", "F3", "Ctrl+Del", "Alt+Enter" ...
TShortCut TextToShortCut(const QString& text);
QString ShortCutToText(const TShortCut& s);

// Colours: RGB values, plus the system colours the windows name.
using TColor = QColor;
extern const TColor clBlack, clWhite, clNavy, clRed, clGreen, clBlue, clGray, clSilver, clMaroon,
    clYellow, clWindow, clScrollBar, clBtnFace, clWindowText, clGrayText, clInfoBk;

enum TCursor : int {
  crDefault = 0,
  crArrow = -2,
  crIBeam = -4,
  crHourGlass = -11,
  crSQLWait = -17,
  crNo = -18,
  crHandPoint = -21,
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

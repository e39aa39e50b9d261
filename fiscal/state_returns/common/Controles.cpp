#include "fiscal/state_returns/common/Controles.h"

#include <QLineEdit>

TcxSpinEdit::TcxSpinEdit(QWidget* parent, const QString& name) : TWinControlT<QSpinBox>(parent, name) {
  setRange(0, 9999);
}

void TcxSpinEdit::SetDigitos(int d) {
  digitos_ = d;
  setValue(value());
  update();
}

void TcxSpinEdit::SetValue(int v) {
  vazio_ = false;
  setValue(v);
  digitado_ = textFromValue(value());
}

void TcxSpinEdit::SetText(const QString& t) {
  digitado_ = t;
  bool ok = false;
  const int v = t.toInt(&ok);
  vazio_ = t.isEmpty();
  if (ok) setValue(v);
}

QString TcxSpinEdit::textFromValue(int v) const {
  return digitos_ > 0 ? QString::number(v).rightJustified(digitos_, u'0') : QString::number(v);
}

bool TcxSpinEdit::TemSelecao() const { return lineEdit()->hasSelectedText(); }

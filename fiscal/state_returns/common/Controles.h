#pragma once
// Controls of the state returns' windows that the window layer does not have yet: a spin box of
// whole numbers shown with a zero-filled mask ("00", "0000").
#include <QSpinBox>

#include "platform/vcl/Control.h"
#include "platform/vcl/Types.h"

class TcxSpinEdit : public TWinControlT<QSpinBox> {
  Q_OBJECT

public:
  explicit TcxSpinEdit(QWidget* parent, const QString& name = {});

  // Shown with this many digits, zero-filled.
  void SetDigitos(int d);
  // No value: the box is empty.
  bool Vazio() const { return vazio_; }
  int Value() const { return value(); }
  void SetValue(int v);
  void SetRange(int minimo, int maximo) { setRange(minimo, maximo); }
  QString Text() const { return vazio_ ? QString() : textFromValue(value()); }
  // Sets the text as typed (no range check); a number leaves the box with that value.
  void SetText(const QString& t);
  // The text typed so far (the value may be out of range: the validation refuses it).
  const QString& Digitado() const { return digitado_; }
  // Part of the text is selected.
  bool TemSelecao() const;

protected:
  QString textFromValue(int v) const override;

private:
  int digitos_ = 0;
  bool vazio_ = false;
  QString digitado_;
};

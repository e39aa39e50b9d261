#include "platform/vcl/ComCtrls.h"

TProgressBar::TProgressBar(QWidget* parent, const QString& name) : TWinControlT<QProgressBar>(parent, name) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
}

void TProgressBar::SetPosition(int p) { setValue(qBound(minimum(), p, maximum())); }

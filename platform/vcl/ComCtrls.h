#pragma once
// Common controls: the progress bar.
#include <QProgressBar>

#include "platform/vcl/Control.h"

class TProgressBar : public TWinControlT<QProgressBar> {
  Q_OBJECT

public:
  explicit TProgressBar(QWidget* parent, const QString& name = {});

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  void SetMax(int m) { setMaximum(m < minimum() ? minimum() : m); }
  int Position() const { return value(); }
  // Kept within Min and Max.
  void SetPosition(int p);
  int Step = 1;
  void StepIt() { SetPosition(Position() + Step); }
};

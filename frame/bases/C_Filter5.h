#pragma once
// TFilter5: base of the small OK / cancel dialogs. OK and Cancela first take the focus from the active
// control (a pending edit reaches its field), then end the dialog.
#include "frame/bases/C_Global_Form5.h"

class TFilter5 : public TForm {
  Q_OBJECT

public:
  explicit TFilter5(QObject* owner, const QString& name = QStringLiteral("Filter5"));

  TPanel* Panel_ToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton2;  // &OK
  TSpeedButton* SpeedButton1;  // &Cancela

  virtual void SpeedButton2Click(TObject* Sender);
  virtual void SpeedButton1Click(TObject* Sender);
  virtual void FormKeyPress(TObject* Sender, QChar& Key);
};

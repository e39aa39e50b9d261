#pragma once
// TF_Single_Form5: base of the simple windows. Esc closes (the window's pop-up menu holds Sair1 with
// the Esc shortcut); Enter moves to the next control, except in a multi-line box and in a data grid.
#include "frame/bases/C_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
  Q_OBJECT

public:
  explicit TF_Single_Form5(QObject* owner, const QString& name = QStringLiteral("F_Single_Form5"));

  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu3;
  TMenuItem* Sair1;

  virtual void B_SairClick(TObject* Sender);
  virtual void Sair1Click(TObject* Sender);
  virtual void FormCreate(TObject* Sender);
  virtual void FormShow(TObject* Sender);
  virtual void FormDestroy(TObject* Sender);
  virtual void FormKeyPress(TObject* Sender, QChar& Key);
};

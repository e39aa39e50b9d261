#pragma once
// TF_Global_Form5: the frame's look (a white tool bar across the top), with no code of its own.
//
// Handler convention of the frame's windows: a base binds each event in its layout to a virtual
// handler with the system's name (OnShow = [this](TObject* s) { FormShow(s); }); a derived window
// overrides the handler and calls the base's first; a derived layout may bind an inherited event to
// another handler or clear it.
#include "frame/bases/Montagem.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

class TF_Global_Form5 : public TForm {
  Q_OBJECT

public:
  explicit TF_Global_Form5(QObject* owner, const QString& name = QStringLiteral("F_Global_Form5"));

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TPanel* Panel_Separator_1;
};

// The Enter rule of the frame's bases, run by their FormKeyPress for the Enter key.
enum class TRegraEnter {
  Registro,  // grid: next column; multi-line box: the key is left to it; other: next control
  Lista,     // grid: next column; multi-line box and other: next control
  Dialogo,   // as Lista, errors ignored while the focus moves, nothing without an active control
};
void AplicaRegraEnter(TForm* form, QChar& key, TRegraEnter regra);
// Moves a data grid's selection to its next column, from the last back to the first.
void ProximaColunaGrade(TControl* grade);
bool EhGradeDados(const TControl* c);
bool EhCaixaMultiLinha(const TControl* c);

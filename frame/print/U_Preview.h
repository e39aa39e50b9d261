#pragma once
// TF_Preview: the screen preview of a report. The caller owns the report and the window:
//
//   MostraPreview(this, &relatorio);   // created owned by `this`, shown modally, released
//
// The user pages with the buttons or the keys of the page box, zooms with the zoom list and prints
// through the printer service (frame/print/Impressora.h). The first time the page box is entered after
// each showing, the report is laid out again from its data.
#include "platform/report/ReportViewer.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

class Report;

// The report viewer as a control of the window.
class TppViewer : public TWinControlT<ReportViewer> {
  Q_OBJECT

public:
  explicit TppViewer(QWidget* parent, const QString& name = {}) : TWinControlT<ReportViewer>(parent, name) {}
};

class TF_Preview : public TForm {
  Q_OBJECT

public:
  explicit TF_Preview(QObject* owner, const QString& name = QStringLiteral("F_Preview"));

  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_Sair;
  TSpeedButton* B_Imprime;
  TToolButton* ToolButton1;
  TGroupBox* GroupBox_Paginacao;
  TSpeedButton* B_PrimeiraPagina;
  TSpeedButton* B_PaginaAnterior;
  TSpeedButton* B_ProximaPagina;
  TSpeedButton* B_UltimaPagina;
  TNumEdit* NumEdit1;
  TGroupBox* GroupBox_Zoom;
  TComboBox* AdrockComboBox1;
  TppViewer* ppViewer1;
  TPanel* StatusBar1;
  TLabel* L_Status;
  TPopupMenu* PopupMenu1;
  TMenuItem* Imprime1;
  TMenuItem* IrParaPagina1;
  TMenuItem* Zoom1;
  TMenuItem* Sair1;

  // Shows the report (not owned) modally; returns when the window closes.
  void Execute(Report* report);

  // The report has been laid out again since the window was last shown.
  bool JaExecutado() const { return Executed; }

  virtual void FormShow(TObject* Sender);
  virtual void B_SairClick(TObject* Sender);
  virtual void B_ImprimeClick(TObject* Sender);
  virtual void B_PrimeiraPaginaClick(TObject* Sender);
  virtual void B_PaginaAnteriorClick(TObject* Sender);
  virtual void B_ProximaPaginaClick(TObject* Sender);
  virtual void B_UltimaPaginaClick(TObject* Sender);
  virtual void IrParaPagina1Click(TObject* Sender);
  virtual void Zoom1Click(TObject* Sender);
  virtual void NumEdit1Enter(TObject* Sender);
  virtual void NumEdit1Exit(TObject* Sender);
  virtual void NumEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void AdrockComboBox1Change(TObject* Sender);

private:
  void VaiParaPaginaDigitada();
  void MostraPagina(int pagina);

  bool Executed = false;
};

// Creates the preview owned by `dono`, shows `report` (not owned) modally and releases the window, also
// when the showing fails.
void MostraPreview(QObject* dono, Report* report);

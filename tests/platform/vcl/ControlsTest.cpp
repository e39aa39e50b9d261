// Standard controls: number and date edits in the module's formats, click and change events, page
// controls, menus, file dialogs, re-activation, grids of texts, and the frame's HabilitaControles rules.
#include <QApplication>
#include <gtest/gtest.h>

#include "frame/HabilitaControles.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ScriptedServices.h"
#include "platform/vcl/StdCtrls.h"

namespace {

class ControlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = Create<TForm>(Application, "F_Teste");
    form->SetBounds(0, 0, 400, 300);
  }
  void TearDown() override {
    Application->OnException = nullptr;
    Application->DestroyComponents();
    QCoreApplication::processEvents();
  }
  void show() {
    form->Show();
    QApplication::setActiveWindow(form);
  }
  ScriptedServices services;
  TForm* form = nullptr;
};

TEST(FormatNumberTest, BrazilianNumbers) {
  struct Case {
    double value;
    int decimals;
    bool thousands;
    const char* text;
  } cases[] = {
      {1234.5, 2, true, "1.234,50"},   {1234567.891, 2, true, "1.234.567,89"}, {-1234.5, 2, true, "-1.234,50"},
      {0.75, 2, false, "0,75"},        {1234.5, 0, true, "1.235"},          {-0.001, 2, true, "0,00"},
      {999.995, 2, false, "1000,00"},  {12, 3, false, "12,000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.decimals, c.thousands), QString::fromUtf8(c.text)) << c.value;
  EXPECT_EQ(FormatNumber(1234.5, "#,##0.00"), "1.234,50");
  EXPECT_EQ(FormatNumber(1234.5, ",0.00"), "1.234,50");
  EXPECT_EQ(FormatNumber(1234.5, "0.0"), "1234,5");

  struct Parse {
    const char* text;
    bool ok;
    double value;
  } parses[] = {{"1.234,56", true, 1234.56}, {"1234,56", true, 1234.56}, {"-3", true, -3},
                {"1234.5", true, 1234.5},    {"1.234.567", true, 1234567}, {"abc", false, 0},
                {"", false, 0}};
  for (const Parse& p : parses) {
    double v = 0;
    EXPECT_EQ(ParseNumber(QString::fromUtf8(p.text), v), p.ok) << p.text;
    if (p.ok) {
      EXPECT_DOUBLE_EQ(v, p.value) << p.text;
    }
  }
}

TEST_F(ControlsTest, NumberEditShowsTheFormatAndTakesTheDecimalComma) {
  // Whatever the machine's locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  auto* n = new TNumEdit(form, "NumEdit1");
  auto* other = new TEdit(form, "Edit1");
  other->SetTop(30);
  n->SetValue(1234.5);
  EXPECT_EQ(n->Text(), "1.234,50");
  n->SetDisplayFormat("#,##0.0000");
  EXPECT_EQ(n->Text(), "1.234,5000");
  n->SetDisplayFormat("");
  show();
  n->SetFocus();
  EXPECT_EQ(n->Text(), "1234,50");  // for typing: no thousands point
  n->selectAll();
  TypeText("12.5x");  // the point becomes the decimal comma; letters are refused
  EXPECT_EQ(n->Text(), "12,5");
  EXPECT_DOUBLE_EQ(n->Value(), 12.5);
  other->SetFocus();
  EXPECT_EQ(n->Text(), "12,50");
  n->SetNull();
  EXPECT_TRUE(n->IsNull());
  EXPECT_EQ(n->Text(), "");
  EXPECT_EQ(n->Value(), 0);
  QLocale::setDefault(QLocale::c());
}

TEST_F(ControlsTest, DateEditReadsDayMonthYearAndRefusesAnInvalidDateOnExit) {
  auto* d = new TDateEdit(form, "DateEdit1");
  auto* other = new TEdit(form, "Edit1");
  other->SetTop(30);
  EXPECT_TRUE(d->IsEmpty());
  EXPECT_TRUE(d->Date().isNull());
  d->SetDate(QDate(2024, 3, 5));
  EXPECT_EQ(d->Text(), "05/03/2024");
  d->SetText("31/12/2023");
  EXPECT_EQ(d->Date(), QDate(2023, 12, 31));
  d->SetDate(QDate());
  EXPECT_TRUE(d->IsEmpty());

  show();
  d->SetFocus();
  d->setCursorPosition(0);
  TypeText("31022024");
  EXPECT_TRUE(d->Date().isNull());
  EXPECT_THROW(d->CheckValidDate(), EConvertError);
  other->SetFocus();
  ASSERT_EQ(services.Messages().size(), 1);
  EXPECT_EQ(services.LastMessage().Text, "'31/02/2024' não é uma data válida");
  EXPECT_EQ(services.LastMessage().Type, mtError);
  EXPECT_EQ(form->ActiveControl(), d);
}

TEST_F(ControlsTest, CodeAndUserChangesRunTheirEvents) {
  auto* ck = new TCheckBox(form, "CheckBox1");
  auto* rg = new TRadioGroup(form, "RadioGroup1");
  rg->SetItems({"Período", "Dia", "Ordem de Produção"});
  auto* cb = new TComboBox(form, "ComboBox1");
  cb->SetItems({"Iniciado", "Finalizado", "Contendo"});
  QStringList log;
  ck->OnClick = [&](TObject*) { log << "ck " + QString::number(ck->Checked()); };
  rg->OnClick = [&](TObject*) { log << "rg " + QString::number(rg->ItemIndex()); };
  cb->OnChange = [&](TObject*) { log << "cb " + cb->Text(); };
  // Code: a check box or radio group that changes runs OnClick; the combo box's OnChange waits for
  // the user.
  ck->SetChecked(true);
  ck->SetChecked(true);
  rg->SetItemIndex(2);
  cb->SetItemIndex(1);
  EXPECT_EQ(log, (QStringList{"ck 1", "rg 2"}));
  log.clear();
  show();
  ck->click();
  rg->Buttons(0)->click();
  rg->Buttons(0)->click();
  emit cb->activated(2);
  EXPECT_EQ(log, (QStringList{"ck 0", "rg 0", "cb Finalizado"}));
}

TEST_F(ControlsTest, StringGridTitlesAndCellsGrowTheRows) {
  auto* g = new TStringGrid(form, "grdRegistros");
  g->SetTitles({"Registros", "Completo", "Simplificado"});
  EXPECT_EQ(g->ColCount(), 3);
  EXPECT_EQ(g->Title(1), "Completo");
  EXPECT_EQ(g->Title(5), "");
  EXPECT_EQ(g->RowCount(), 0);
  g->SetCells(0, 2, "K200");
  g->SetCells(2, 2, "X");
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->Cells(0, 2), "K200");
  EXPECT_EQ(g->Cells(2, 2), "X");
  EXPECT_EQ(g->Cells(1, 0), "");
  EXPECT_EQ(g->Cells(1, 9), "");
  // Titles are no row, and the grid is read by the user only.
  EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(ControlsTest, MemoLinesAndText) {
  auto* m = new TMemo(form, "Memo1");
  m->SetText("Falha ao gravar.\r\nRegistro duplicado.\rVerifique.");
  EXPECT_EQ(m->Lines(), (QStringList{"Falha ao gravar.", "Registro duplicado.", "Verifique."}));
  EXPECT_EQ(m->Text(), "Falha ao gravar.\r\nRegistro duplicado.\r\nVerifique.");
  m->AddLine("Fim");
  EXPECT_EQ(m->Lines().size(), 4);
}

TEST_F(ControlsTest, PageControlChangesByCodeQuietlyAndSheetsRunOnShow) {
  auto* pc = new TPageControl(form, "PageControl1");
  pc->SetAlign(alClient);
  auto* p1 = new TTabSheet(pc, "TbsParametros");
  p1->SetCaption("Parâmetros");
  auto* p2 = new TTabSheet(pc, "TabSheet4");
  p2->SetCaption("Fechamento");
  auto* p3 = new TTabSheet(pc, "tbsDIME");
  p3->SetCaption("DIME");
  QStringList log;
  pc->OnChange = [&](TObject*) { log << "change"; };
  p2->OnShow = [&](TObject*) { log << "show Fechamento"; };
  show();
  EXPECT_EQ(pc->ActivePage(), p1);
  pc->SetActivePage(p2);
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_EQ(log, QStringList{"show Fechamento"});
  p3->SetTabVisible(false);
  EXPECT_FALSE(pc->isTabVisible(2));
  EXPECT_EQ(p3->PageIndex(), 2);
  EXPECT_EQ(form->FindComponent("tbsDIME"), p3);
  log.clear();
  pc->tabBar()->setCurrentIndex(0);  // as the user
  EXPECT_EQ(log, QStringList{"change"});
}

TEST_F(ControlsTest, MenuItemsAndButtons) {
  auto* menu = new TPopupMenu(form, "PopupMenu1");
  auto* item = new TMenuItem(menu, "Grava1");
  item->SetCaption("&Grava");
  item->SetShortCut(TextToShortCut("Ctrl+S"));
  auto* sep = new TMenuItem(menu, "N1");
  sep->SetCaption("-");
  int clicks = 0;
  item->OnClick = [&](TObject*) { ++clicks; };
  item->Click();
  item->SetEnabled(false);
  item->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(sep->isSeparator());
  EXPECT_EQ(menu->Count(), 2);
  EXPECT_EQ(ShortCutToText(item->ShortCut()), "Ctrl+S");
  EXPECT_EQ(TextToShortCut("Ctrl+Del"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  EXPECT_EQ(TextToShortCut("Alt+Enter"), QKeySequence(Qt::ALT | Qt::Key_Return));
  EXPECT_EQ(TextToShortCut("Ins"), QKeySequence(Qt::Key_Insert));
  EXPECT_EQ(ShortCut(VK_F3, 0), QKeySequence(Qt::Key_F3));

  // A button with a modal result ends the modal run.
  auto* ok = new TButton(form, "B_OK");
  ok->ModalResult = mrOk;
  services.ExpectModal([](TForm* f) { ClickControl(f, "B_OK"); });
  EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(ControlsTest, FileDialogsAnswerFromTheQueue) {
  TSaveDialog dlg(form, "SaveDialog1");
  dlg.Filter = "Planilha Excel (*.xlsx)|*.xlsx|Planilha Excel 97 (*.xls)|*.xls";
  dlg.DefaultExt = "xlsx";
  services.AnswerFile("/tmp/notas.xlsx");
  services.CancelFile();
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, "/tmp/notas.xlsx");
  EXPECT_FALSE(dlg.Execute());
  ASSERT_EQ(services.FileDialogs().size(), 2);
  EXPECT_EQ(services.FileDialogs()[0].Title, "Salvar como");
  EXPECT_EQ(services.FileDialogs()[0].Filter, dlg.Filter);
}

TEST_F(ControlsTest, AWindowActivatesAgainWhenTheModalWindowOnTopCloses) {
  auto* child = Create<TForm>(form, "F_Child");
  QStringList log;
  form->OnActivate = [&](TObject*) { log << "activate"; };
  auto* b = new TSpeedButton(form, "B_Abre");
  b->OnClick = [&](TObject*) {
    log << "open child";
    child->ShowModal();
    log << "child closed";
  };
  services.ExpectModal([](TForm* f) { ClickControl(f, "B_Abre"); });
  services.ExpectModal([](TForm* f) { f->SetModalResult(mrOk); });
  form->ShowModal();
  EXPECT_EQ(log, (QStringList{"activate", "open child", "activate", "child closed"}));
}

TEST_F(ControlsTest, HabilitaControlesSwitchesEachClassByItsRule) {
  auto* panel = new TPanel(form, "Panel1");
  auto* group = new TGroupBox(panel, "GroupBox1");
  auto* edit = new TEdit(panel, "Edit1");
  auto* dbEdit = new TDBEdit(group, "DBEdit1");
  auto* memo = new TMemo(group, "Memo1");
  auto* date = new TDateEdit(panel, "DateEdit1");
  auto* num = new TDBNumEdit(panel, "DBNumEdit1");
  auto* button = new TButton(panel, "Button1");
  auto* speed = new TSpeedButton(group, "SpeedButton1");
  auto* check = new TDBCheckBox(panel, "DBCheckBox1");
  auto* radio = new TRadioGroup(panel, "RadioGroup1");
  auto* lookup = new TDBLookupComboBox(panel, "DBLookupComboBox1");
  auto* cx = new TcxGrid(panel, "cxGrid1");
  auto* grid = new TDBGrid(panel, "DBGrid1");
  auto* combo = new TComboBox(panel, "ComboBox1");
  auto* label = new TLabel(panel, "Label1");
  auto* pages = new TPageControl(panel, "PageControl1");
  auto* sheet = new TTabSheet(pages, "TabSheet1");
  auto* inSheet = new TCheckBox(sheet, "CheckBox1");

  HabilitaControles(panel, false);
  EXPECT_TRUE(edit->ReadOnly());
  EXPECT_TRUE(edit->Enabled());
  EXPECT_TRUE(dbEdit->ReadOnly());
  EXPECT_TRUE(dbEdit->Enabled());
  for (TControl* off : std::initializer_list<TControl*>{memo, date, num, button, speed, check, radio, lookup, cx, inSheet})
    EXPECT_FALSE(off->Enabled()) << off->Name().toStdString();
  for (TControl* kept : std::initializer_list<TControl*>{grid, combo, label, panel, group, pages, sheet})
    EXPECT_TRUE(kept->Enabled()) << kept->Name().toStdString();
  EXPECT_FALSE(grid->ReadOnly());

  HabilitaControles(panel, true);
  EXPECT_FALSE(edit->ReadOnly());
  EXPECT_FALSE(dbEdit->ReadOnly());
  for (TControl* on : std::initializer_list<TControl*>{memo, date, num, button, speed, check, radio, lookup, cx, inSheet})
    EXPECT_TRUE(on->Enabled()) << on->Name().toStdString();
}

}  // namespace

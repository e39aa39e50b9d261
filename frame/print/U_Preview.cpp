#include "frame/print/U_Preview.h"

#include <QApplication>
#include <QStyle>

#include "frame/bases/Montagem.h"
#include "frame/print/Impressora.h"
#include "platform/report/ReportModel.h"

namespace {

const QStringList kZooms{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                         QStringLiteral("Tamanho Normal"),    QStringLiteral("10%"),
                         QStringLiteral("25%"),               QStringLiteral("50%"),
                         QStringLiteral("75%"),               QStringLiteral("100%"),
                         QStringLiteral("150%")};

TSpeedButton* BotaoBarra(TToolBar* bar, const QString& name, const QString& caption, const QString& hint,
                         QStyle::StandardPixmap glifo) {
  auto* b = new TSpeedButton(bar, name);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->SetFlat(true);
  b->SetFontBold(true);
  b->SetFontColor(clNavy);
  b->SetGlyph(QApplication::style()->standardIcon(glifo));
  b->SetLayout(blGlyphTop);
  return b;
}

TSpeedButton* BotaoPagina(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap glifo,
                          int left) {
  auto* b = new TSpeedButton(parent, name);
  b->SetHint(hint);
  b->SetFlat(true);
  b->SetGlyph(QApplication::style()->standardIcon(glifo));
  b->SetBounds(left, 18, 26, 24);
  return b;
}

}  // namespace

TF_Preview::TF_Preview(QObject* owner, const QString& name) : TForm(owner, name) {
  SetCaption(QStringLiteral("Visualização"));
  Position = poScreenCenter;
  SetWindowState(wsMaximized);
  resize(900, 700);

  Panel_ToolBar = Painel(this, QStringLiteral("Panel_ToolBar"), alTop, 56);
  ToolBar1 = new TToolBar(Panel_ToolBar, QStringLiteral("ToolBar1"));
  ToolBar1->SetAlign(alClient);
  ToolBar1->SetButtonWidth(87);
  ToolBar1->SetButtonHeight(50);
  ToolBar1->SetIndent(3);
  B_Sair = BotaoBarra(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                      QStyle::SP_DialogCloseButton);
  B_Imprime = BotaoBarra(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                         QStringLiteral("Imprimir o relatório"), QStyle::SP_DriveHDIcon);
  ToolButton1 = new TToolButton(ToolBar1, QStringLiteral("ToolButton1"));
  ToolButton1->SetStyle(tbsDivider);

  GroupBox_Paginacao =
      Grupo(ToolBar1, QStringLiteral("GroupBox_Paginacao"), QStringLiteral("Paginação"), 0, 0, 202, 50);
  B_PrimeiraPagina = BotaoPagina(GroupBox_Paginacao, QStringLiteral("B_PrimeiraPagina"),
                                 QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward, 6);
  B_PaginaAnterior = BotaoPagina(GroupBox_Paginacao, QStringLiteral("B_PaginaAnterior"),
                                 QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward, 32);
  NumEdit1 = new TNumEdit(GroupBox_Paginacao, QStringLiteral("NumEdit1"));
  NumEdit1->SetBounds(60, 18, 82, 24);
  NumEdit1->SetDecimals(0);
  NumEdit1->SetThousandSeparator(true);
  NumEdit1->SetAlignment(taCenter);
  NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
  NumEdit1->SetValue(0);
  B_ProximaPagina = BotaoPagina(GroupBox_Paginacao, QStringLiteral("B_ProximaPagina"),
                                QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward, 146);
  B_UltimaPagina = BotaoPagina(GroupBox_Paginacao, QStringLiteral("B_UltimaPagina"),
                               QStringLiteral("Última página"), QStyle::SP_MediaSkipForward, 172);

  GroupBox_Zoom = Grupo(ToolBar1, QStringLiteral("GroupBox_Zoom"), QStringLiteral("Zoom"), 0, 0, 160, 50);
  AdrockComboBox1 = new TComboBox(GroupBox_Zoom, QStringLiteral("AdrockComboBox1"));
  AdrockComboBox1->SetStyle(csDropDownList);
  AdrockComboBox1->SetItems(kZooms);
  AdrockComboBox1->SetItemIndex(0);
  AdrockComboBox1->SetDropDownCount(kZooms.size());
  AdrockComboBox1->SetBounds(8, 18, 144, 24);

  StatusBar1 = Painel(this, QStringLiteral("StatusBar1"), alBottom, 20);
  StatusBar1->SetBevelOuter(bvLowered);
  L_Status = Rotulo(StatusBar1, QStringLiteral("L_Status"), QStringLiteral("..."), 6, 3);

  ppViewer1 = new TppViewer(this, QStringLiteral("ppViewer1"));
  ppViewer1->SetAlign(alClient);
  ppViewer1->SetDeadSpace(30);
  ppViewer1->SetAreaColor(palette().color(QPalette::Dark));
  ppViewer1->SetZoomMode(ReportViewer::ZoomMode::PageWidth);

  PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
  Imprime1 = CriaItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QStringLiteral("Ctrl+P"));
  IrParaPagina1 = CriaItem(PopupMenu1, QStringLiteral("IrParaPagina1"), QStringLiteral("Ir para página ..."),
                           QStringLiteral("Ctrl+G"));
  Zoom1 = CriaItem(PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QStringLiteral("Ctrl+Z"));
  Sair1 = CriaItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), QStringLiteral("Esc"));
  SetPopupMenu(PopupMenu1);

  connect(ppViewer1, &ReportViewer::PageChanged, this, [this](int pagina) { MostraPagina(pagina); });
  connect(ppViewer1, &ReportViewer::StatusChanged, this, [this](const QString& t) { L_Status->SetCaption(t); });

  OnShow = [this](TObject* s) { FormShow(s); };
  B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
  Sair1->OnClick = [this](TObject* s) { B_SairClick(s); };
  B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
  Imprime1->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
  B_PrimeiraPagina->OnClick = [this](TObject* s) { B_PrimeiraPaginaClick(s); };
  B_PaginaAnterior->OnClick = [this](TObject* s) { B_PaginaAnteriorClick(s); };
  B_ProximaPagina->OnClick = [this](TObject* s) { B_ProximaPaginaClick(s); };
  B_UltimaPagina->OnClick = [this](TObject* s) { B_UltimaPaginaClick(s); };
  IrParaPagina1->OnClick = [this](TObject* s) { IrParaPagina1Click(s); };
  Zoom1->OnClick = [this](TObject* s) { Zoom1Click(s); };
  NumEdit1->OnEnter = [this](TObject* s) { NumEdit1Enter(s); };
  NumEdit1->OnExit = [this](TObject* s) { NumEdit1Exit(s); };
  NumEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { NumEdit1KeyDown(s, k, sh); };
  AdrockComboBox1->OnChange = [this](TObject* s) { AdrockComboBox1Change(s); };
}

void TF_Preview::Execute(Report* report) {
  ppViewer1->SetReport(report);
  MostraPagina(ppViewer1->CurrentPage());
  L_Status->SetCaption(ppViewer1->StatusText());
  ShowModal();
}

void TF_Preview::FormShow(TObject*) {
  Executed = false;
  AdrockComboBox1->SetItemIndex(0);
  // The viewer follows the zoom the list shows.
  ppViewer1->SetZoomMode(ReportViewer::ZoomMode::PageWidth);
  // The window opens on the pages, so that going to the page box is an entry also when the box had
  // the focus when the window last closed.
  if (ppViewer1->CanFocus()) SetActiveControl(ppViewer1);
}

void TF_Preview::B_SairClick(TObject*) { Close(); }

void TF_Preview::B_ImprimeClick(TObject*) { ServicoImpressao().Imprime(ppViewer1->Document(), this); }

void TF_Preview::B_PrimeiraPaginaClick(TObject*) { ppViewer1->FirstPage(); }

void TF_Preview::B_PaginaAnteriorClick(TObject*) { ppViewer1->PriorPage(); }

void TF_Preview::B_ProximaPaginaClick(TObject*) { ppViewer1->NextPage(); }

void TF_Preview::B_UltimaPaginaClick(TObject*) { ppViewer1->LastPage(); }

void TF_Preview::IrParaPagina1Click(TObject*) { NumEdit1->SetFocus(); }

void TF_Preview::Zoom1Click(TObject*) { AdrockComboBox1->SetFocus(); }

void TF_Preview::NumEdit1Enter(TObject*) {
  if (Executed) return;
  Executed = true;
  ppViewer1->Regenerate();
}

void TF_Preview::NumEdit1Exit(TObject*) { VaiParaPaginaDigitada(); }

void TF_Preview::NumEdit1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  const bool soCtrl = Shift == ssCtrl;
  switch (Key) {
    case VK_PRIOR: ppViewer1->ScrollPageUp(); break;
    case VK_NEXT: ppViewer1->ScrollPageDown(); break;
    case VK_HOME:
      if (soCtrl)
        ppViewer1->FirstPage();
      else
        ppViewer1->ScrollToTop();
      break;
    case VK_END:
      if (soCtrl)
        ppViewer1->LastPage();
      else
        ppViewer1->ScrollToBottom();
      break;
    case VK_UP: ppViewer1->ScrollLines(-1); break;
    case VK_DOWN: ppViewer1->ScrollLines(1); break;
    case VK_LEFT: ppViewer1->ScrollColumns(-1); break;
    case VK_RIGHT: ppViewer1->ScrollColumns(1); break;
    case VK_RETURN: VaiParaPaginaDigitada(); break;
    default: return;
  }
  Key = 0;
}

void TF_Preview::AdrockComboBox1Change(TObject*) {
  const int i = AdrockComboBox1->ItemIndex();
  if (i == 0)
    ppViewer1->SetZoomMode(ReportViewer::ZoomMode::PageWidth);
  else if (i == 1)
    ppViewer1->SetZoomMode(ReportViewer::ZoomMode::WholePage);
  else if (i == 2)
    ppViewer1->SetZoomPercentage(100);
  else if (i > 2) {
    QString t = AdrockComboBox1->Text();
    t.remove(QLatin1Char('%'));
    ppViewer1->SetZoomPercentage(t.toInt());
  }
  if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
}

void TF_Preview::VaiParaPaginaDigitada() {
  ppViewer1->GotoPage(NumEdit1->AsInteger());
  // A number outside the report went to the nearest page: the box shows where the viewer is.
  MostraPagina(ppViewer1->CurrentPage());
}

void TF_Preview::MostraPagina(int pagina) {
  if (NumEdit1->IsNull() || NumEdit1->AsInteger() != pagina) NumEdit1->SetValue(pagina);
}

void MostraPreview(QObject* dono, Report* report) {
  TF_Preview* preview = Create<TF_Preview>(dono);
  try {
    preview->Execute(report);
  } catch (...) {
    preview->Release();
    throw;
  }
  preview->Release();
}

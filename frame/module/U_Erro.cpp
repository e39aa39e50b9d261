#include "frame/module/U_Erro.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <memory>

#include "frame/module/ConfiguracaoModulo.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"

QPointer<TF_Erro> F_Erro;

namespace {

const QString kCtbOnline = QStringLiteral("CTB_ONLINE");

TCriaListaInconsistencia& criaLista() {
  static TCriaListaInconsistencia cria;
  return cria;
}

QPixmap fundo(int w, int h) {
  QPixmap p(w, h);
  QPainter g(&p);
  QLinearGradient gr(0, 0, 0, h);
  gr.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  gr.setColorAt(1, QColor(0xE8, 0xEE, 0xF6));
  g.fillRect(0, 0, w, h, gr);
  return p;
}

// Without the list window: the recorded inconsistencies in one warning, so that none goes unseen.
void mostraInconsistenciasSemJanela() {
  auto q = PastaSqlModulo().Query(QStringLiteral("Q_ListaInconsistencia"));
  q->Open();
  if (q->IsEmpty()) return;
  QStringList linhas{QStringLiteral("Inconsistências na contabilização:")};
  for (q->First(); !q->Eof(); q->Next()) {
    QString l = q->FieldByName(QStringLiteral("descricao_erro"))->AsString();
    const QString doc = q->FieldByName(QStringLiteral("documento"))->AsString();
    if (!doc.isEmpty()) l = q->FieldByName(QStringLiteral("especie"))->AsString() + u' ' + doc + QStringLiteral(": ") + l;
    linhas << l;
  }
  MessageDlg(linhas.join(u'\n'), mtWarning, mbOK);
}

}  // namespace

void RegistraListaInconsistencia(TCriaListaInconsistencia cria) { criaLista() = std::move(cria); }

TF_Erro::TF_Erro(QObject* owner, const QString& name) : TForm(owner, name) {
  SetCaption(QStringLiteral("Mensagem"));
  SetBorderStyle(bsNone);
  Position = poScreenCenter;
  SetClientWidth(479);
  SetClientHeight(208);
  SetColor(clWhite);

  Image1 = new TImage(this, QStringLiteral("Image1"));
  Image1->SetAlign(alClient);
  Image1->SetStretch(true);
  Image1->SetPicture(fundo(479, 208));

  Image2 = new TImage(this, QStringLiteral("Image2"));
  Image2->SetBounds(16, 16, 48, 48);
  Image2->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

  PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
  Copiarinformaestcnicas1 = new TMenuItem(PopupMenu1, QStringLiteral("Copiarinformaestcnicas1"));
  Copiarinformaestcnicas1->SetCaption(QStringLiteral("Copiar informações técnicas"));
  Fechar1 = new TMenuItem(PopupMenu1, QStringLiteral("Fechar1"));
  Fechar1->SetCaption(QStringLiteral("Fechar"));
  Fechar1->SetShortCut(TextToShortCut(QStringLiteral("Enter")));

  Memo1 = new TMemo(this, QStringLiteral("Memo1"));
  Memo1->SetBounds(80, 16, 383, 140);
  Memo1->SetReadOnly(true);
  Memo1->SetBorderless(true);
  Memo1->SetScrollBars(ssVertical);
  Memo1->SetPopupMenu(PopupMenu1);

  SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"));
  SpeedButton1->SetCaption(QStringLiteral("&OK"));
  SpeedButton1->SetFlat(true);
  SpeedButton1->SetBounds(383, 168, 80, 28);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  Fechar1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  Copiarinformaestcnicas1->OnClick = [this](TObject* s) { Copiarinformaestcnicas1Click(s); };
}

void TF_Erro::SpeedButton1Click(TObject*) { SetModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(TObject*) {
  const QString fim = QStringLiteral("\r\n");
  Clipboard()->SetAsText(QStringLiteral("****** Mensagem Exibida ******") + fim + Memo1->Lines().join(fim) + fim + fim +
                         QStringLiteral("****** Mensagem Técnica ******") + fim + sMensagemTecnica + fim);
}

void TF_Erro::Translate(TObject*, const Exception& E) {
  if (E.Message().contains(kCtbOnline, Qt::CaseSensitive)) {
    TrataContabilizacaoOnline();
    return;
  }
  sMensagemTecnica = E.Message();
  {
    auto q = PastaSqlModulo().Query(QStringLiteral("Q_MensagemErro"));
    q->ParamByName(QStringLiteral("1")).SetAsString(E.Message());
    q->Open();
    Memo1->SetText(q->FieldByName(QStringLiteral("mensagem"))->AsString());
  }
  ShowModal();
}

void TF_Erro::TrataContabilizacaoOnline() {
  PastaSqlModulo().Query(QStringLiteral("Q_GravaInconsistencia"))->ExecSQL();

  QPointer<TForm> janela;
  auto limpa = [&janela] {
    if (janela) janela->Release();
    auto q = PastaSqlModulo().Query(QStringLiteral("Q_ZeraInconsistencia"));
    q->ExecSQL();
    q->SQL.SetText(SqlModulo(QStringLiteral("Q_ApagaInconsistencia")));
    q->ExecSQL();
  };
  try {
    if (const TCriaListaInconsistencia& cria = criaLista()) {
      const TListaInconsistencia lista = cria();
      janela = lista.Janela;
      lista.Q_Inconsistencia->Close();
      lista.Q_Inconsistencia->Open();
      if (!lista.Q_Inconsistencia->IsEmpty()) lista.Janela->ShowModal();
    } else {
      mostraInconsistenciasSemJanela();
    }
  } catch (...) {
    limpa();
    throw;
  }
  limpa();
}

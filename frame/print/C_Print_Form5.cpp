#include "frame/print/C_Print_Form5.h"

#include "platform/i18n/LangDispatcher.h"

QPointer<TF_Print_Form5> F_Print_Form5;

namespace {

void RegistraTextos() {
  TLangTable& t = LangTable(QStringLiteral("TF_Print_Form5"));
  t.Caption("B_Visualiza", {"&Visualiza", "&Ver", "&View"});
  t.Caption("B_Imprime", {"&Imprime", "&Imprime", "&Print"});
  t.Caption("B_Envia", {"&Envia", "&Envia", "&Send"});
  t.Caption("B_Sair", {"&Sair", "&Salir", "E&xit"});
  t.Hint("B_Visualiza", {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
  t.Hint("B_Imprime", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
  t.Hint("B_Envia", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
  t.Hint("B_Sair", {"Fechar a janela", "Cierre la ventana", "Close the window"});
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(QObject* owner, const QString& name) : TF_Global_Form5(owner, name) {
  static const bool registrados = (RegistraTextos(), true);
  (void)registrados;

  SetCaption(QStringLiteral("Relatorio"));
  SetBorderStyle(bsSingle);
  Position = poScreenCenter;
  KeyPreview = true;
  resize(430, 260);

  B_Visualiza = CriaBotao(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                          QStringLiteral("Exibir o relatório em vídeo"), TGlifo::Pesquisa);
  B_Imprime = CriaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                        QStringLiteral("Imprimir o relatório"), TGlifo::Imprime);
  B_Exportar = CriaBotao(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                         QStringLiteral("Exportar"), TGlifo::Tabela);
  B_Exportar->SetVisible(false);
  B_Envia = CriaBotao(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                      QStringLiteral("Enviar E-mail"), TGlifo::Nenhum);
  B_Envia->SetVisible(false);
  ToolButton1 = CriaDivisor(ToolBar1, QStringLiteral("ToolButton1"));
  B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                     TGlifo::Sair);

  B_Visualiza->OnClick = [this](TObject* s) { B_VisualizaClick(s); };
  B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
  B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TF_Print_Form5::FormCreate(TObject*) {
  ProcessMessages();
  // The layouts have bound the buttons by now: keep their handlers and put the guard in front.
  EventoVisualizaFilho = B_Visualiza->OnClick;
  EventoImprimeFilho = B_Imprime->OnClick;
  B_Visualiza->OnClick = [this](TObject* s) { ExecutaVisualizaFilho(s); };
  B_Imprime->OnClick = [this](TObject* s) { ExecutaImprimeFilho(s); };
  BotaoClicado = false;
}

void TF_Print_Form5::FormShow(TObject*) {}

void TF_Print_Form5::B_VisualizaClick(TObject*) {}

void TF_Print_Form5::B_ImprimeClick(TObject*) {}

void TF_Print_Form5::B_SairClick(TObject*) { Close(); }

void TF_Print_Form5::FormKeyPress(TObject*, QChar& Key) { AplicaRegraEnter(this, Key, TRegraEnter::Registro); }

void TF_Print_Form5::ExecutaVisualizaFilho(TObject* Sender) { ExecutaGuardado(EventoVisualizaFilho, Sender); }

void TF_Print_Form5::ExecutaImprimeFilho(TObject* Sender) { ExecutaGuardado(EventoImprimeFilho, Sender); }

void TF_Print_Form5::ExecutaGuardado(const TNotifyEvent& evento, TObject* Sender) {
  // A pending edit reaches its field (and its exit handler runs) before anything starts.
  SetActiveControl(nullptr);
  if (BotaoClicado) Abort();
  BotaoClicado = true;
  QPointer<TF_Print_Form5> self(this);
  try {
    if (evento) {
      const TNotifyEvent handler = evento;
      handler(Sender);
    }
  } catch (...) {
    if (self) BotaoClicado = false;
    throw;
  }
  if (self) BotaoClicado = false;
}

#pragma once
// TF_Print_Form5: base of the windows that take a few parameters and then produce something (printed
// books, lists, the file writers). A tool bar with a show and a print button whose handlers run under
// one guard: while the handler behind either button runs, a second click on either one is dropped.
//
// The base's handlers are empty hooks. A derived window overrides B_VisualizaClick / B_ImprimeClick,
// or binds the buttons' OnClick to handlers of its own (or clears them) in its constructor; FormCreate
// then keeps whatever is bound and puts the guard in front. A derived window that takes the create
// event calls TF_Print_Form5::FormCreate first, or its buttons run unguarded.
#include <QPointer>

#include "frame/bases/C_Global_Form5.h"

class TF_Print_Form5 : public TF_Global_Form5 {
  Q_OBJECT

public:
  explicit TF_Print_Form5(QObject* owner, const QString& name = QStringLiteral("F_Print_Form5"));

  TSpeedButton* B_Visualiza;
  TSpeedButton* B_Imprime;
  TSpeedButton* B_Exportar;
  TSpeedButton* B_Envia;
  TToolButton* ToolButton1;
  TSpeedButton* B_Sair;

  virtual void FormCreate(TObject* Sender);
  virtual void FormShow(TObject* Sender);
  virtual void B_VisualizaClick(TObject* Sender);
  virtual void B_ImprimeClick(TObject* Sender);
  virtual void B_SairClick(TObject* Sender);
  virtual void FormKeyPress(TObject* Sender, QChar& Key);

  // A guarded handler is running.
  bool Executando() const { return BotaoClicado; }

private:
  void ExecutaVisualizaFilho(TObject* Sender);
  void ExecutaImprimeFilho(TObject* Sender);
  void ExecutaGuardado(const TNotifyEvent& evento, TObject* Sender);

  bool BotaoClicado = false;
  TNotifyEvent EventoVisualizaFilho;
  TNotifyEvent EventoImprimeFilho;
};

extern QPointer<TF_Print_Form5> F_Print_Form5;

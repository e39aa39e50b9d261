#pragma once
// TF_DetailGrid5: base of the record windows. The caller hands over the query whose current row is
// created, changed or deleted; the window edits it through data-aware controls and saves it through
// the transactional Grava. A user without the change right sees the window read-only; unsaved changes
// are asked about when the window closes.
#include <functional>
#include <vector>

#include "frame/bases/C_Global_Form5.h"
#include "platform/db/Query.h"

// One control changed by the read-only mode, with the state it had.
struct TSavedObject {
  QObject* SavedObject = nullptr;
  QString SavedClass;
  bool Enabled = false;
  bool ReadOnly = false;
  TNotifyEvent OnShow;  // entry 0 only: the window's show handler
};
// Entry 0 keeps the show handler, the others the controls; the store grows as needed.
using TSavedObjects = std::vector<TSavedObject>;

class TF_DetailGrid5 : public TForm {
  Q_OBJECT

public:
  explicit TF_DetailGrid5(QObject* owner, const QString& name = QStringLiteral("F_DetailGrid5"));

  TPanel* Panel_ToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Grava;
  TToolButton* ToolButton1;
  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Grava1;
  TMenuItem* N1;
  TMenuItem* Sair1;
  TPopupMenu* PopupMenu2;
  TMenuItem* Adiciona1;
  TMenuItem* Modifica1;
  TMenuItem* Exclui1;

  // The caller's data set.
  TQuery* MainTable = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  // The control active when the window was created; focused when it shows.
  TControl* FirstTabField = nullptr;
  // Called inside the transaction once the changes reached the database, before the commit: false
  // after a save, true after a delete.
  std::function<void(bool)> OnCommit;
  void OnCommitPadrao(bool) {}

  // New-record mode: appends a row to MTable and shows the window modally.
  void NovoRegistro(TQuery* MTable);
  // Change mode: puts the current row of MTable into edit state and shows the window modally.
  void AlteraRegistro(TQuery* MTable);
  // Deletes the current row of MTable in a transaction, without showing the window. With Pergunta the
  // user's answer decides, otherwise Retorno; only 6 (Yes) deletes.
  void ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno);
  void Novo();
  void Altera();
  void Cancela();
  // The transactional save: post, apply the cached changes, commit; rolled back and raised again on
  // failure, with the row back in edit state.
  void Grava();
  // Runs the exit handler of the active data-aware edit box once and writes its text to its field.
  void ExecutaOnExit();

  virtual void B_NovoClick(TObject* Sender);
  virtual void B_GravaClick(TObject* Sender);
  virtual void B_SairClick(TObject* Sender);
  virtual void Novo1Click(TObject* Sender);
  virtual void Grava1Click(TObject* Sender);
  virtual void Sair1Click(TObject* Sender);
  virtual void FormCreate(TObject* Sender);
  virtual void FormShow(TObject* Sender);
  virtual void FormActivate(TObject* Sender);
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  virtual void FormKeyPress(TObject* Sender, QChar& Key);

  // State of the read-only mode (for the windows that need to know).
  bool ReadOnlyMode() const { return SavedObjectsCount > 0; }

private:
  void LePermissoesUsuario();
  void EntraSomenteLeitura();
  void DevolveObjetos();
  // Refuses, with its message, a save or delete that the user's rights do not allow.
  void VerificaDireito(bool negado, const QString& mensagem);

  TSavedObjects SavedObjects;
  int SavedObjectsCount = 0;
  bool SaveObjectsNow = false;
};

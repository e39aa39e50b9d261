#include "frame/bases/C_DetailGrid5.h"

#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/bases/Recursos.h"
#include "platform/db/Database.h"
#include "platform/vcl/DBGrids.h"
#include "platform/i18n/LangDispatcher.h"

namespace {

void RegistraTextos() {
  TLangTable& t = LangTable(QStringLiteral("TF_DetailGrid5"));
  const QStringList novo{"&Novo", "&Nuevo", "&New"};
  const QStringList grava{"&Grava", "", ""};
  const QStringList sair{"&Sair", "&Salir", "E&xit"};
  t.Caption("B_Novo", novo).Caption("Novo1", novo);
  t.Caption("B_Grava", grava).Caption("Grava1", grava);
  t.Caption("B_Sair", sair).Caption("Sair1", sair);
  t.Caption("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
  t.Caption("Modifica1", {"&Modifica", "", ""});
  t.Caption("Exclui1", {"&Exclui", "&Borra", "&Delete"});
  t.String("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
  t.String("IDS_1",
           {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
}

const QString kSemDireitoIncluir = QStringLiteral("Usuário sem permissão para incluir registros!");
const QString kSemDireitoAlterar = QStringLiteral("Usuário sem permissão para alterar registros!");
const QString kSemDireitoExcluir = QStringLiteral("Usuário sem permissão para excluir registros!");

// Runs `altera` (the table's Post or Delete), its cached updates and OnCommit(exclusao) in one
// transaction of the table's database. On failure rolls back, runs `desfaz` (its own errors dropped)
// and throws again.
template <class Altera, class Desfaz>
void NaTransacao(TQuery* const& tabela, const std::function<void(bool)>& onCommit, bool exclusao, Altera altera,
                 Desfaz desfaz) {
  TDatabase* db = BancoDe(tabela);
  try {
    if (!db->InTransaction()) db->StartTransaction();
    altera();
    if (tabela->CachedUpdates) tabela->ApplyUpdates();
    if (onCommit) onCommit(exclusao);
    if (db->InTransaction()) db->Commit();
  } catch (...) {
    try {
      if (db->InTransaction()) db->Rollback();
      desfaz();
    } catch (...) {
    }
    throw;
  }
  if (tabela->CachedUpdates) tabela->CommitUpdates();
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(QObject* owner, const QString& name) : TForm(owner, name) {
  static const bool registrados = (RegistraTextos(), true);
  (void)registrados;

  SetBorderStyle(bsSingle);
  Position = poScreenCenter;
  KeyPreview = true;

  CriaBarraFerramentas(this, Panel_ToolBar, Bevel_Panel, ToolBar1);
  B_Novo = CriaBotao(ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro", TGlifo::Novo);
  B_Grava = CriaBotao(ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela", TGlifo::Grava);
  ToolButton1 = CriaDivisor(ToolBar1, "ToolButton1");
  B_Sair = CriaBotao(ToolBar1, "B_Sair", "&Sair", "Fechar a janela", TGlifo::Sair);

  PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
  Novo1 = CriaItem(PopupMenu1, "Novo1", "&Novo", "Ins");
  Grava1 = CriaItem(PopupMenu1, "Grava1", "&Grava", "Ctrl+S");
  N1 = CriaItem(PopupMenu1, "N1", "-", {});
  Sair1 = CriaItem(PopupMenu1, "Sair1", "&Sair", "Esc");
  SetPopupMenu(PopupMenu1);
  PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
  Adiciona1 = CriaItem(PopupMenu2, "Adiciona1", "&Adiciona", "Ins");
  Modifica1 = CriaItem(PopupMenu2, "Modifica1", "&Modifica", "Enter");
  Exclui1 = CriaItem(PopupMenu2, "Exclui1", "&Exclui", "Ctrl+Del");

  OnCommit = [this](bool excluiu) { OnCommitPadrao(excluiu); };

  B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
  B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
  B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
  Novo1->OnClick = [this](TObject* s) { Novo1Click(s); };
  Grava1->OnClick = [this](TObject* s) { Grava1Click(s); };
  Sair1->OnClick = [this](TObject* s) { Sair1Click(s); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
}

// ---- Modes ------------------------------------------------------------------------------------------

void TF_DetailGrid5::LePermissoesUsuario() {
  const TPermissoes p = LePermissoes();
  NO_Insert = p.NO_Insert;
  NO_Update = p.NO_Update;
  NO_Delete = p.NO_Delete;
}

void TF_DetailGrid5::VerificaDireito(bool negado, const QString& mensagem) {
  if (!negado) return;
  MessageDlg(mensagem, mtWarning, mbOK);
  Abort();
}

void TF_DetailGrid5::NovoRegistro(TQuery* MTable) {
  MainTable = MTable;
  LePermissoesUsuario();
  DevolveObjetos();
  Novo();
  try {
    ShowModal();
  } catch (...) {
    if (EmEdicao(MainTable)) MainTable->Cancel();
    throw;
  }
  if (EmEdicao(MainTable)) MainTable->Cancel();
}

void TF_DetailGrid5::AlteraRegistro(TQuery* MTable) {
  MainTable = MTable;
  LePermissoesUsuario();
  if (SavedObjectsCount > 0 && !OnShow) OnShow = SavedObjects[0].OnShow;
  SaveObjectsNow = NO_Update;
  Altera();
  try {
    ShowModal();
  } catch (...) {
    if (EmEdicao(MainTable)) MainTable->Cancel();
    throw;
  }
  if (EmEdicao(MainTable)) MainTable->Cancel();
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno) {
  if (!Pergunta && Retorno != mrYes) return;
  LePermissoesUsuario();
  VerificaDireito(NO_Delete, kSemDireitoExcluir);
  if (Pergunta) Retorno = MessageDlg(LangText(this, QStringLiteral("IDS_0")), mtConfirmation, mbYesNo);
  if (Retorno != mrYes) return;

  MainTable = MTable;
  NaTransacao(MainTable, OnCommit, true, [this] { MainTable->Delete(); }, [this] { Cancela(); });
}

void TF_DetailGrid5::Novo() { MainTable->Append(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() {
  if (EmEdicao(MainTable)) MainTable->Cancel();
  if (MainTable->CachedUpdates) MainTable->CancelUpdates();
}

// ---- Save -------------------------------------------------------------------------------------------

void TF_DetailGrid5::Grava() {
  LePermissoesUsuario();
  const bool linhaNova = MainTable->State() == dsInsert ||
                         (MainTable->Active() && !MainTable->IsEmpty() && MainTable->UpdateStatus() == usInserted);
  if (MainTable->State() == dsInsert)
    VerificaDireito(NO_Insert, kSemDireitoIncluir);
  else if (MainTable->State() == dsEdit || (MainTable->CachedUpdates && MainTable->UpdatesPending())) {
    if (linhaNova)
      VerificaDireito(NO_Insert, kSemDireitoIncluir);
    else if (MainTable->State() == dsEdit || MainTable->UpdateStatus() == usModified)
      VerificaDireito(NO_Update, kSemDireitoAlterar);
    else if (MainTable->UpdateStatus() == usDeleted)
      VerificaDireito(NO_Delete, kSemDireitoExcluir);
  }

  NaTransacao(MainTable, OnCommit, false, [this] { MainTable->Post(); }, [this] {
    if (MainTable->State() == dsBrowse && !MainTable->IsEmpty()) Altera();
  });
}

void TF_DetailGrid5::ExecutaOnExit() {
  TControl* ativo = ActiveControl();
  QPointer<QWidget> caixa;
  TNotifyEvent handler;
  if (ativo && InheritsFrom(ativo->Widget(), "TDBEdit")) {
    caixa = ativo->Widget();
    handler = ativo->OnExit;
    ativo->OnExit = nullptr;
  }
  auto devolve = [&] {
    if (!caixa) return;
    ativo->OnExit = handler;
    if (ativo->CanFocus()) ativo->SetFocus();
  };
  try {
    SetActiveControl(nullptr);
    if (caixa && handler) handler(caixa);
  } catch (...) {
    devolve();
    throw;
  }
  devolve();
}

// ---- Read-only mode ---------------------------------------------------------------------------------

void TF_DetailGrid5::EntraSomenteLeitura() {
  // A window still holding the states of an earlier pass keeps them, so that giving back restores the
  // states the controls had before the mode was first entered.
  const bool jaSalvos = SavedObjectsCount > 0;
  if (!jaSalvos) {
    SavedObjects.clear();
    SavedObjects.push_back(TSavedObject{this, ClassName(), false, false, OnShow});
  } else if (OnShow) {
    SavedObjects[0].OnShow = OnShow;
  }
  OnShow = nullptr;
  SavedObjectsCount = int(SavedObjects.size());

  for (QObject* o : Components()) {
    const QString classe = ::ClassName(o);
    TSavedObject s{o, classe, false, false, {}};
    if (classe == u"TSpeedButton" && o->objectName() != u"B_Sair") {
      auto* b = static_cast<TSpeedButton*>(o);
      s.Enabled = b->Enabled();
      if (!jaSalvos) SavedObjects.push_back(s);
      b->SetEnabled(false);
    } else if (classe == u"TMenuItem" && o->objectName() != u"Sair1") {
      auto* m = static_cast<TMenuItem*>(o);
      s.Enabled = m->Enabled();
      if (!jaSalvos) SavedObjects.push_back(s);
      m->SetEnabled(false);
    } else if (classe == u"TDBGrid") {
      auto* g = static_cast<TDBGrid*>(o);
      s.ReadOnly = g->ReadOnly();
      if (!jaSalvos) SavedObjects.push_back(s);
      g->SetReadOnly(true);
    }
  }
  SavedObjectsCount = int(SavedObjects.size());
  SaveObjectsNow = false;
}

void TF_DetailGrid5::DevolveObjetos() {
  for (int i = 0; i < SavedObjectsCount && i < int(SavedObjects.size()); ++i) {
    const TSavedObject& s = SavedObjects[size_t(i)];
    if (i == 0) {
      OnShow = s.OnShow;
      continue;
    }
    if (!s.SavedObject) continue;
    if (s.SavedClass == u"TSpeedButton")
      static_cast<TSpeedButton*>(s.SavedObject)->SetEnabled(s.Enabled);
    else if (s.SavedClass == u"TMenuItem")
      static_cast<TMenuItem*>(s.SavedObject)->SetEnabled(s.Enabled);
    else if (s.SavedClass == u"TDBGrid")
      static_cast<TDBGrid*>(s.SavedObject)->SetReadOnly(s.ReadOnly);
  }
  SavedObjects.clear();
  SavedObjectsCount = 0;
  SaveObjectsNow = false;
}

// ---- Handlers ---------------------------------------------------------------------------------------

void TF_DetailGrid5::B_NovoClick(TObject* Sender) {
  ExecutaOnExit();
  Grava();
  Novo();
  if (OnShow) {
    TNotifyEvent show = OnShow;
    show(B_Novo);
  }
  (void)Sender;
}

void TF_DetailGrid5::B_GravaClick(TObject*) {
  ExecutaOnExit();
  Grava();
  Close();
}

void TF_DetailGrid5::B_SairClick(TObject*) { Close(); }

void TF_DetailGrid5::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(TObject*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_DetailGrid5::FormCreate(TObject*) {
  OnCommit = [this](bool excluiu) { OnCommitPadrao(excluiu); };
  FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TObject*) {
  if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(TObject*) {
  if (SaveObjectsNow) EntraSomenteLeitura();
}

void TF_DetailGrid5::FormClose(TObject*, TCloseAction& Action) {
  if (!MainTable || NO_Update) return;
  if (EmEdicao(MainTable)) ExecutaOnExit();
  if (!MainTable->CachedUpdates) return;
  if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
  switch (MessageDlg(LangText(this, QStringLiteral("IDS_1")), mtConfirmation, mbYesNoCancel)) {
  case mrYes:
    Grava();
    break;
  case mrNo:
    Cancela();
    break;
  default:
    Action = caNone;
    break;
  }
}

void TF_DetailGrid5::FormKeyPress(TObject*, QChar& Key) { AplicaRegraEnter(this, Key, TRegraEnter::Registro); }

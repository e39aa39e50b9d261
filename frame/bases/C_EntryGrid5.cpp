#include "frame/bases/C_EntryGrid5.h"

#include "frame/Biblioteca.h"
#include "frame/bases/C_FiltroGlobal2.h"
#include "frame/bases/Montagem.h"
#include "frame/bases/Recursos.h"
#include "platform/i18n/LangDispatcher.h"

namespace {

void RegistraTextos() {
  TLangTable& t = LangTable(QStringLiteral("TF_EntryGrid5"));
  const QStringList novo{"&Novo", "&Nuevo", "&New"};
  const QStringList altera{"&Altera", "&Edita", "&Edit"};
  const QStringList exclui{"&Exclui", "&Borra", "&Delete"};
  const QStringList filtro{"&Filtro", "&Filtro", "&Filter"};
  const QStringList imprime{"&Imprime", "&Imprime", "&Print"};
  const QStringList sair{"&Sair", "&Salir", "E&xit"};
  t.Caption("B_Novo", novo).Caption("Novo1", novo);
  t.Caption("B_Altera", altera).Caption("Altera1", altera);
  t.Caption("B_Exclui", exclui).Caption("Exclui1", exclui);
  t.Caption("B_Localiza", {"&Localiza", "En&contra", "&Find"});
  t.Caption("B_Filtro", filtro).Caption("Filtro1", filtro);
  t.Caption("B_Print", imprime).Caption("Imprime1", imprime);
  t.Caption("B_Sair", sair).Caption("Sair1", sair);
}

}  // namespace

void PreparaQueryCriterio(TQuery* query, TUpdateSQL* update) {
  query->DatabaseName = QStringLiteral("Data_Base");
  query->SQL.SetText(PastaSqlBases().Texto(QStringLiteral("Q_Criterio")));
  query->CachedUpdates = true;
  query->RequestLive = true;
  update->ModifySQL.SetText(QStringLiteral("/* inserido para permitir alterar */"));
  update->InsertSQL.SetText(QStringLiteral("/* inserido para permitir inserir */"));
  update->DeleteSQL.SetText(QStringLiteral("/* inserido para permitir excluir */"));
  query->UpdateObject = update;
}

void CopiaRegistros(TQuery* destino, TQuery* origem) {
  destino->Close();
  destino->Open();
  if (!origem->Active()) return;
  origem->First();
  while (!origem->Eof()) {
    destino->Append();
    for (int i = 0; i < origem->FieldCount(); ++i) destino->Fields(i)->SetValue(origem->Fields(i)->Value());
    destino->Post();
    origem->Next();
  }
}

TF_EntryGrid5::TF_EntryGrid5(QObject* owner, const QString& name) : TForm(owner, name) {
  static const bool registrados = (RegistraTextos(), true);
  (void)registrados;

  SetCaption(QStringLiteral("EntryGrid5"));
  Position = poScreenCenter;
  KeyPreview = false;
  resize(640, 420);

  Template_Panel1 = Painel(this, QStringLiteral("Template_Panel1"), alTop, 37);
  CriaBarraFerramentas(Template_Panel1, Panel_ToolBar, Bevel_Panel, ToolBar1);
  Panel_ToolBar->SetAlign(alClient);

  B_Novo = CriaBotao(ToolBar1, "B_Novo", "&Novo", "Cria um novo registro", TGlifo::Novo);
  B_Altera = CriaBotao(ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente", TGlifo::Altera);
  B_Exclui = CriaBotao(ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente", TGlifo::Exclui);
  ToolButton1 = CriaDivisor(ToolBar1, "ToolButton1");
  B_Localiza = CriaBotao(ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro", TGlifo::Localiza);
  B_Pesquisa_Principal = CriaBotao(ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", {}, TGlifo::Pesquisa);
  B_Pesquisa_Principal->SetVisible(false);
  B_Filtro = CriaBotao(ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados", TGlifo::Filtro);
  B_Print = CriaBotao(ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência", TGlifo::Imprime);
  ToolButton2 = CriaDivisor(ToolBar1, "ToolButton2");
  B_Sair = CriaBotao(ToolBar1, "B_Sair", "&Sair", "Fechar a janela", TGlifo::Sair);

  PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
  Novo1 = CriaItem(PopupMenu1, "Novo1", "&Novo", "Ins");
  Altera1 = CriaItem(PopupMenu1, "Altera1", "&Altera", "Alt+Enter");
  Exclui1 = CriaItem(PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del");
  N1 = CriaItem(PopupMenu1, "N1", "-", {});
  Filtro1 = CriaItem(PopupMenu1, "Filtro1", "&Filtro", "Ctrl+F");
  Imprime1 = CriaItem(PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P");
  N2 = CriaItem(PopupMenu1, "N2", "-", {});
  Sair1 = CriaItem(PopupMenu1, "Sair1", "&Sair", "Alt+F4");
  SetPopupMenu(PopupMenu1);

  MainTable = Consulta(this, QStringLiteral("MainTable"));
  MainTable->CachedUpdates = true;
  UPD_MainTable = new TUpdateSQL(this);
  UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
  MainTable->UpdateObject = UPD_MainTable;
  DS_MainTable = Fonte(this, QStringLiteral("DS_MainTable"), MainTable);

  Q_Criterio_Filtro2 = new TQuery(this);
  Q_Criterio_Filtro2->SetName(QStringLiteral("Q_Criterio_Filtro2"));
  Upd_Criterio = new TUpdateSQL(this);
  Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
  PreparaQueryCriterio(Q_Criterio_Filtro2, Upd_Criterio);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
  MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
  MainTable->AfterPost = [this](TDataSet* d) { MainTableAfterPost(d); };
  MainTable->AfterDelete = [this](TDataSet* d) { MainTableAfterDelete(d); };
  B_Altera->OnClick = [this](TObject* s) { B_AlteraClick(s); };
  B_Exclui->OnClick = [this](TObject* s) { B_ExcluiClick(s); };
  B_Localiza->OnClick = [this](TObject* s) { B_LocalizaClick(s); };
  B_Filtro->OnClick = [this](TObject* s) { B_FiltroClick(s); };
  B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
  Novo1->OnClick = [this](TObject* s) { Novo1Click(s); };
  Altera1->OnClick = [this](TObject* s) { Altera1Click(s); };
  Exclui1->OnClick = [this](TObject* s) { Exclui1Click(s); };
  Filtro1->OnClick = [this](TObject* s) { Filtro1Click(s); };
  Imprime1->OnClick = [this](TObject* s) { Imprime1Click(s); };
  Sair1->OnClick = [this](TObject* s) { Sair1Click(s); };
}

TF_EntryGrid5::~TF_EntryGrid5() {
  // The data sets go before the data source and update objects that point at them.
  MainTable->AfterOpen = nullptr;
  MainTable->AfterPost = nullptr;
  MainTable->AfterDelete = nullptr;
}

void TF_EntryGrid5::FormCreate(TObject*) { LogAuditoriaHabilitado = true; }

void TF_EntryGrid5::FormShow(TObject*) {
  if (!Q_Criterio_Filtro2->Active()) Q_Criterio_Filtro2->Open();
  ProcessMessages();
  const TPermissoes p = LePermissoes();
  NO_Insert = p.NO_Insert;
  NO_Update = p.NO_Update;
  NO_Delete = p.NO_Delete;
  if (!MainTable->Active()) MainTable->Open();
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(TObject*, TCloseAction&) { Q_Criterio_Filtro2->Close(); }

void TF_EntryGrid5::FormDestroy(TObject*) { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(TObject*, QChar& Key) { AplicaRegraEnter(this, Key, TRegraEnter::Lista); }

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterPost(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  B_Novo->SetEnabled(!NO_Insert);
  const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
  if (B_Altera->Visible()) B_Altera->SetEnabled(temLinhas);
  if (B_Print->Visible()) B_Print->SetEnabled(temLinhas);
  if (B_Exclui->Visible()) B_Exclui->SetEnabled(temLinhas && !NO_Delete);
  Novo1->SetEnabled(B_Novo->Enabled());
  Altera1->SetEnabled(B_Altera->Enabled());
  Exclui1->SetEnabled(B_Exclui->Enabled());
  Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::B_AlteraClick(TObject*) {}

void TF_EntryGrid5::B_ExcluiClick(TObject*) {}

void TF_EntryGrid5::B_LocalizaClick(TObject*) { SetActiveControl(nullptr); }

void TF_EntryGrid5::B_FiltroClick(TObject*) {
  F_FiltroGlobal2 = Create<TF_FiltroGlobal2>(this);
  try {
    CopiaRegistros(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK) CopiaRegistros(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
  } catch (...) {
    FreeAndNil(F_FiltroGlobal2);
    throw;
  }
  FreeAndNil(F_FiltroGlobal2);
}

void TF_EntryGrid5::B_SairClick(TObject*) { Close(); }

void TF_EntryGrid5::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_EntryGrid5::Altera1Click(TObject*) { B_Altera->Click(); }

void TF_EntryGrid5::Exclui1Click(TObject*) { B_Exclui->Click(); }

void TF_EntryGrid5::Filtro1Click(TObject*) { B_Filtro->Click(); }

void TF_EntryGrid5::Imprime1Click(TObject*) { B_Print->Click(); }

void TF_EntryGrid5::Sair1Click(TObject*) { B_Sair->Click(); }

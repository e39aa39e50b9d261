#include "Cadastro.h"

#include <QCoreApplication>

#include "platform/db/UpdateSQL.h"
#include "support/TestEnv.h"

namespace {

void PreparaAtualizacao(TUpdateSQL* u) {
  u->InsertSQL.SetText(
      "INSERT INTO produto_teste (codigo, descricao, preco, cadastro)\n"
      "VALUES (:codigo, :descricao, :preco, :cadastro)");
  u->ModifySQL.SetText(
      "UPDATE produto_teste\n"
      "   SET codigo = :codigo, descricao = :descricao, preco = :preco, cadastro = :cadastro\n"
      " WHERE codigo = :old_codigo");
  u->DeleteSQL.SetText("DELETE FROM produto_teste WHERE codigo = :old_codigo");
}

}  // namespace

// ---- Record window ----------------------------------------------------------------------------------

TF_ProdutoDetalhe::TF_ProdutoDetalhe(QObject* owner, TDataSource* dados)
    : TF_DetailGrid5(owner, QStringLiteral("F_ProdutoDetalhe")) {
  SetCaption(QStringLiteral("Produto"));
  SetBounds(0, 0, 470, 330);
  auto rotulo = [this](const char* nome, const char* texto, int y) {
    auto* l = new TLabel(this, QLatin1String(nome));
    l->SetCaption(QString::fromUtf8(texto));
    l->SetBounds(12, y + 3, 80, 18);
    return l;
  };
  auto edit = [&](const char* nome, const char* campo, int y, int w) {
    auto* e = new TDBEdit(this, QLatin1String(nome));
    e->SetDataSource(dados);
    e->SetDataField(QLatin1String(campo));
    e->SetBounds(100, y, w, 24);
    return e;
  };
  Label1 = rotulo("Label1", "Código", 48);
  DBEdit1 = edit("DBEdit1", "codigo", 48, 80);
  Label2 = rotulo("Label2", "Descrição", 78);
  DBEdit2 = edit("DBEdit2", "descricao", 78, 340);
  Label3 = rotulo("Label3", "Preço", 108);
  DBEdit3 = edit("DBEdit3", "preco", 108, 100);
  Label4 = rotulo("Label4", "Cadastro", 138);
  DBDateEdit1 = new TDBDateEdit(this, QStringLiteral("DBDateEdit1"));
  DBDateEdit1->SetDataSource(dados);
  DBDateEdit1->SetDataField(QStringLiteral("cadastro"));
  DBDateEdit1->SetBounds(100, 138, 110, 24);
  Memo1 = new TMemo(this, QStringLiteral("Memo1"));
  Memo1->SetBounds(100, 168, 340, 50);
  DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
  DBGrid1->SetDataSource(dados);
  DBGrid1->SetBounds(12, 226, 446, 96);
  SetActiveControl(DBEdit1);
}

void TF_ProdutoDetalhe::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  ++Mostras;
}

// ---- Browse window ----------------------------------------------------------------------------------

TF_Produtos::TF_Produtos(QObject* owner) : TF_EntryGrid5(owner, QStringLiteral("F_Produtos")) {
  SetCaption(QStringLiteral("Produtos"));
  SetBounds(0, 0, 640, 360);
  MainTable->SQL.SetText(
      "SELECT codigo, descricao, preco, cadastro\n"
      "  FROM produto_teste\n"
      "/* Clausula WHERE */\n"
      "/* Clausula ORDER BY */\n"
      "ORDER BY codigo");
  PreparaAtualizacao(UPD_MainTable);
  B_Print->SetVisible(false);
  DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetDataSource(DS_MainTable);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetRowSelect(true);
  DBGrid1->SetTitleBold(true);
  DBGrid1->AddColumn(QStringLiteral("codigo"), QStringLiteral("Código"), 70);
  DBGrid1->AddColumn(QStringLiteral("descricao"), QStringLiteral("Descrição"), 300);
  DBGrid1->AddColumn(QStringLiteral("preco"), QStringLiteral("Preço"), 100);
  DBGrid1->AddColumn(QStringLiteral("cadastro"), QStringLiteral("Cadastro"), 100);
  DBGrid1->SetPopupMenu(PopupMenu1);
  SetActiveControl(DBGrid1);
  B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
}

void TF_Produtos::FormCreate(TObject* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  F_ProdutoDetalhe = Create<TF_ProdutoDetalhe>(this, DS_MainTable);
}

void TF_Produtos::B_NovoClick(TObject*) {
  F_ProdutoDetalhe->NovoRegistro(MainTable);
  B_Localiza->Click();
}

void TF_Produtos::B_AlteraClick(TObject* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  F_ProdutoDetalhe->AlteraRegistro(MainTable);
}

void TF_Produtos::B_ExcluiClick(TObject* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  F_ProdutoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Produtos::B_LocalizaClick(TObject* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  MainTable->Close();
  MainTable->Open();
}

// ---- Simple window ----------------------------------------------------------------------------------

TF_Simples::TF_Simples(QObject* owner) : TF_Single_Form5(owner, QStringLiteral("F_Simples")) {
  SetCaption(QStringLiteral("Simples"));
  SetBounds(0, 0, 420, 320);
  Edit1 = new TEdit(this, QStringLiteral("Edit1"));
  Edit1->SetBounds(10, 50, 120, 24);
  Edit2 = new TEdit(this, QStringLiteral("Edit2"));
  Edit2->SetBounds(10, 80, 120, 24);
  Memo1 = new TMemo(this, QStringLiteral("Memo1"));
  Memo1->SetBounds(10, 110, 200, 60);
  Q_Produto = new TQuery(this);
  Q_Produto->DatabaseName = QStringLiteral("Data_Base");
  Q_Produto->SQL.SetText("SELECT codigo, descricao, preco FROM produto_teste ORDER BY codigo");
  DS_Produto = new TDataSource(this);
  DS_Produto->DataSet = Q_Produto;
  DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
  DBGrid1->SetDataSource(DS_Produto);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetBounds(10, 180, 390, 120);
  SetActiveControl(Edit1);
}

// ---- Fixture ----------------------------------------------------------------------------------------

void BasesTeste::SetUpTestSuite() {
  korva::test::psql(
      "DROP TABLE IF EXISTS produto_teste;"
      "CREATE TABLE produto_teste (codigo integer PRIMARY KEY, descricao varchar(40) NOT NULL,"
      " preco numeric(15,2) CHECK (preco >= 0), cadastro date);");
}

void BasesTeste::SetUp() {
  korva::test::psql(
      "DELETE FROM produto_teste;"
      "INSERT INTO produto_teste VALUES"
      " (1, 'Caneta azul', 2.50, '2024-01-05'),"
      " (2, 'Caixa d''água', 350, '2024-01-20'),"
      " (3, 'Lápis', 0.80, '2024-02-10'),"
      " (4, 'Borracha', 1.20, NULL);"
      "DELETE FROM korva.usuario_restricao;");
  s.emplace();
  db = std::make_unique<TDatabase>();
  db->DatabaseName = QStringLiteral("Data_Base");
  db->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                           QStringLiteral("USER NAME=") + korva::test::superUser()};
  db->Open();
}

void BasesTeste::TearDown() {
  Application->DestroyComponents();
  QCoreApplication::processEvents();
  if (db->InTransaction()) db->Rollback();
  db->Close();
  db.reset();
  s.reset();
}

void BasesTeste::Restringe(bool insere, bool altera, bool exclui) {
  korva::test::psql(QStringLiteral("DELETE FROM korva.usuario_restricao;"
                                   "INSERT INTO korva.usuario_restricao (usuario, form, no_insert, no_update, no_delete)"
                                   " VALUES (session_user, NULL, %1, %2, %3);")
                        .arg(int(insere))
                        .arg(int(altera))
                        .arg(int(exclui)));
}

QString BasesTeste::Valor(const QString& sql) {
  return korva::test::psql(sql);
}

TQuery* BasesTeste::ConsultaProdutos(QObject* owner) {
  auto* q = new TQuery(owner);
  q->DatabaseName = QStringLiteral("Data_Base");
  q->SQL.SetText("SELECT codigo, descricao, preco, cadastro FROM produto_teste ORDER BY codigo");
  q->CachedUpdates = true;
  auto* u = new TUpdateSQL(owner);
  PreparaAtualizacao(u);
  q->UpdateObject = u;
  q->Open();
  return q;
}

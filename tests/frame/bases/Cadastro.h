#pragma once
// A small product register built on the bases, over the table produto_teste that the tests create:
// the browse window TF_Produtos and its record window TF_ProdutoDetalhe. Plus the fixture every
// window test shares: the connection "Data_Base", scripted services and the table's rows.
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "frame/bases/C_DetailGrid5.h"
#include "frame/bases/C_EntryGrid5.h"
#include "frame/bases/C_Form5.h"
#include "platform/db/Database.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

class TF_ProdutoDetalhe : public TF_DetailGrid5 {
  Q_OBJECT

public:
  TF_ProdutoDetalhe(QObject* owner, TDataSource* dados);

  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TDBEdit* DBEdit1;  // codigo
  TDBEdit* DBEdit2;  // descricao
  TDBEdit* DBEdit3;  // preco
  TDBDateEdit* DBDateEdit1;  // cadastro
  TMemo* Memo1;
  TDBGrid* DBGrid1;

  void FormShow(TObject* Sender) override;
  int Mostras = 0;
};

class TF_Produtos : public TF_EntryGrid5 {
  Q_OBJECT

public:
  explicit TF_Produtos(QObject* owner);

  TDBGrid* DBGrid1;
  TF_ProdutoDetalhe* F_ProdutoDetalhe = nullptr;

  void FormCreate(TObject* Sender) override;
  void B_NovoClick(TObject* Sender);
  void B_AlteraClick(TObject* Sender) override;
  void B_ExcluiClick(TObject* Sender) override;
  void B_LocalizaClick(TObject* Sender) override;
};

// A simple window with two edits, a memo and a grid.
class TF_Simples : public TF_Single_Form5 {
  Q_OBJECT

public:
  explicit TF_Simples(QObject* owner);

  TEdit* Edit1;
  TEdit* Edit2;
  TMemo* Memo1;
  TDBGrid* DBGrid1;
  TDataSource* DS_Produto;
  TQuery* Q_Produto;
};

class BasesTeste : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The user's denials of the insert, change and delete rights.
  static void Restringe(bool insere, bool altera, bool exclui);
  // One value of the test database, as psql prints it.
  static QString Valor(const QString& sql);
  // A query over produto_teste ordered by codigo, cached and with its update object, opened.
  TQuery* ConsultaProdutos(QObject* owner);

  std::unique_ptr<TDatabase> db;
  std::optional<ScriptedServices> s;
};

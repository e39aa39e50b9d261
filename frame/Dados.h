#pragma once
// Small helpers over data sets shared by the windows of every module, and the module's connection.
#include <functional>

class TDataSet;
class TDatabase;
class TField;
class TQuery;

// The field of the data set by its name (any letter case); EDatabaseError when there is none.
TField* Campo(TDataSet* d, const char* nome);

// The data set is being edited or inserted.
bool EmEdicao(const TDataSet* d);
// The data set is open and has a current row.
bool TemLinha(const TDataSet* d);
// A number of the current row; 0 when null, missing or the data set is closed or empty.
double Numero(TDataSet* d, const char* nome);
// A field of the current row is null (also when missing or the data set is closed).
bool Nulo(TDataSet* d, const char* nome);

// The module's connection "Data_Base"; Exception "Conexão com o banco de dados não encontrada." when
// there is none.
TDatabase* BancoDados();
// The database of the query (by its DatabaseName when it is not attached to one yet); EDatabaseError
// "Database '<name>' not found" when there is none.
TDatabase* BancoDe(TQuery* q);
// Runs `passos` in a transaction of `db`: one of their own when none is open, committed when they
// end, rolled back (its errors dropped) when they fail, the failure raised again. Inside a transaction
// already open they run in it, and its opener decides.
void NaTransacao(TDatabase* db, const std::function<void()>& passos);

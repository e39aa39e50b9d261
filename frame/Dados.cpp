#include "frame/Dados.h"

#include <QLatin1String>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

TField* Campo(TDataSet* d, const char* nome) { return d->FieldByName(QLatin1String(nome)); }

bool EmEdicao(const TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }

bool TemLinha(const TDataSet* d) { return d->Active() && !d->IsEmpty(); }

double Numero(TDataSet* d, const char* nome) {
  if (!TemLinha(d)) return 0;
  TField* f = d->FindField(QLatin1String(nome));
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

bool Nulo(TDataSet* d, const char* nome) {
  TField* f = d->Active() ? d->FindField(QLatin1String(nome)) : nullptr;
  return !f || f->IsNull();
}

TDatabase* BancoDados() {
  TDatabase* db = Session_FindDatabase(QStringLiteral("Data_Base"));
  if (!db) throw Exception(QStringLiteral("Conexão com o banco de dados não encontrada."));
  return db;
}

TDatabase* BancoDe(TQuery* q) {
  if (TDatabase* d = q->Database()) return d;
  if (TDatabase* d = Session_FindDatabase(q->DatabaseName)) return d;
  throw EDatabaseError(QStringLiteral("Database '%1' not found").arg(q->DatabaseName));
}

void NaTransacao(TDatabase* db, const std::function<void()>& passos) {
  const bool propria = !db->InTransaction();
  if (propria) db->StartTransaction();
  try {
    passos();
    if (propria && db->InTransaction()) db->Commit();
  } catch (...) {
    try {
      if (propria && db->InTransaction()) db->Rollback();
    } catch (...) {
    }
    throw;
  }
}

#include "fiscal/state_returns/common/Escritores.h"

#include <map>

namespace korva::retornos {
namespace {

std::map<QString, TExecutaRetorno>& Tabela() {
  static std::map<QString, TExecutaRetorno> t = {
      {QStringLiteral("SINTEGRA"), nullptr}, {QStringLiteral("GIA"), nullptr},   {QStringLiteral("DMA"), nullptr},
      {QStringLiteral("DIME"), nullptr},     {QStringLiteral("PGVAT"), nullptr}, {QStringLiteral("DIEF"), nullptr},
  };
  return t;
}

}  // namespace

TExecutaRetorno EscritorRetorno(const QString& tipo) {
  const auto it = Tabela().find(tipo);
  return it == Tabela().end() ? nullptr : it->second;
}

TExecutaRetorno TrocaEscritorRetorno(const QString& tipo, TExecutaRetorno executa) {
  TExecutaRetorno& e = Tabela()[tipo];
  const TExecutaRetorno antes = e;
  e = executa;
  return antes;
}

}  // namespace korva::retornos

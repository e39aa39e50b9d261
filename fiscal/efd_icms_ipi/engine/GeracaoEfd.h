#pragma once
// The generation of an EFD ICMS/IPI file as a service: one request (the layout, the company and
// period, the purpose of the file, what block H carries) in; the file moved into place and the
// inconsistency report out. It reads no window: a writer window fills the request from its controls
// and shows what comes back.
//
//   EfdPedido p;
//   p.Leiaute = &Layout018();
//   p.Periodo.CodigoEmpresa = 1; p.Periodo.IdApuracao = 10;
//   p.Periodo.DataInicial = QDate(2024, 12, 1); p.Periodo.DataFinal = QDate(2024, 12, 31);
//   p.Periodo.CaminhoArquivo = path;
//   p.BlocoH.Gerar = true;                      // the stock at the period's end
//   EfdResultado r = GeraEfd(p);                // raises on a failure; the previous file stays
//   ConcluiEfd(r.Inconsistencias, preview);     // the question on the report, "Processamento Concluído!"
//
// The service shows what the run's own steps show (the refusal of a period without its exercise
// configuration, of a company without its address ...), not how the run ended: the failure text
// "Erro ao tentar gerar o arquivo!", the question on the inconsistencies and "Processamento
// Concluído!" are its caller's.
#include <QList>
#include <functional>

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"

namespace korva::efd {

// Block H of the file: whether it carries the inventory, and the values of its H010 query (what a
// window's inventory editor shows, TEditorInventarioEFD::OpcoesArquivo).
struct OpcoesBlocoH {
  bool Gerar = false;  // "Gerar Bloco H - Inventário Físico"
  QDate DataBase;      // empty: the period's last day
  int Custo = 0;       // the unit-value basis, 0 to 3
  double SequencialTabelaPreco = 0;
  // The account number written in COD_CTA; Null: "246".
  Variant Conta;
  bool ExcluiInativos = true;   // situacao "B" (else "T")
  bool ItensSalvos = false;     // the saved rows (ultimo_processamento "S") rather than stock
  QString Empresa;              // the saved rows' company text; empty: the company's code
  // The stock of the company alone (estoque_so_empresa 1) rather than of its group (the companies of
  // its trimmed CNPJ and state registration).
  bool SoEmpresa = false;
};

struct EfdPedido {
  // The layout (its table, COD_VER rule, hooks); required.
  const EfdLayout* Leiaute = nullptr;
  // The company, the period, the path, the purpose of the file.
  EfdParams Periodo;
  // The companies of one file that covers several; empty: Periodo.CodigoEmpresa alone, as every
  // layout on the engine writes today (a list naming any other company is refused).
  QList<int> Empresas;
  // Block H: off unless Gerar.
  OpcoesBlocoH BlocoH;
  // Called every few hundred lines (a window lets its messages through).
  std::function<void()> Pulse;
  // Called with the run before it starts: a test's or a benchmark's replacements.
  std::function<void(EfdRun&)> Prepara;
};

struct EfdResultado {
  // The file moved into place, with the digest of its bytes.
  korva::rtl::WrittenFile Arquivo;
  // The rows of the inconsistency report (EfdInconsistencias.h); none: nothing to report.
  ReportMemoryPipeline Inconsistencias;
  // The rows block 9 listed (code, count), in file order.
  korva::sped::CountRows Bloco9;
};

// One complete run of the file (see above).
EfdResultado GeraEfd(const EfdPedido& pedido);

// The run values of block H that the layouts' queries read (enviar_inventario, data_base, custo,
// sequencial_tabela_preco, codigo_conta_contabil, situacao, ultimo_processamento, empresa,
// estoque_so_empresa).
void AplicaBlocoH(EfdRun& run, const OpcoesBlocoH& bloco);

} // namespace korva::efd

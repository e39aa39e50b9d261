#pragma once
// The GIA of Mato Grosso: an XML document written with QXmlStreamWriter (one blank per depth, simple
// elements on one line), in ISO-8859-1 as it declares, every line ending with CR LF; a character
// outside Latin-1 becomes a numeric character reference.
//
// Each block is a query of mt/sql and a table of its elements (element, column, value form), so that
// the older layout's differences are data too. The document: GERAL (its three groups, from the first
// row), ESTOQUE (INICIAL and FINAL), APURACAO per row, RECOLHIMENTO, ENTRADASSAIDAS per row, and, when
// GERAL's movimentacaoExercicio is "S", ANEXO (ANEXOI per row), ANEXOIII (ENTRADAS, SAIDAS per row)
// and ANEXOVI per row.
//
// Run values: codigo_empresa, data_inicial, data_final, leiaute_0210 (1 or 0) and the window's inputs
// tipo, motivo, periodicidade, caixa_inicio, caixa_final, funcionarios_inicio, funcionarios_final
// (numbers or null), tipo_contabilista, movimentacao_periodo and movimentacao_exercicio ("S"/"N").
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/Exceptions.h"
#include "platform/db/Variant.h"
#include "platform/rtl/AtomicFile.h"

namespace korva::retornos::gia {

enum class FormaXml {
  Texto,    // the column's text as it is
  Decimal,  // a number with a point and two decimals ("0.00" when null)
  Fixo,     // the element's fixed value
};

struct ElementoXml {
  QString Nome;
  QString Coluna;  // Fixo: the value
  FormaXml Forma = FormaXml::Decimal;
};

// A group of elements one level below its block ("IDENTIFICACAO" in GERAL); empty name: the
// elements sit directly in the block.
struct GrupoXml {
  QString Nome;
  QList<ElementoXml> Elementos;
};

struct BlocoXml {
  QString Nome;
  QString Consulta;
  bool PrimeiraLinha = false;  // one block from the first row (else one per row)
  QList<GrupoXml> Grupos;
};

// Blocks, optionally inside a wrapper element (ANEXO, ANEXOIII); the annexes only with movement in
// the year.
struct ParteXml {
  QString Envoltorio;
  QList<BlocoXml> Blocos;
  bool Anexo = false;
};

struct LeiauteXml {
  QStringList SqlFolders;
  QList<ParteXml> Partes;
};

const LeiauteXml& LeiauteGiaMt();

// The document's text for ISO-8859-1: a character outside it as "&#N;".
QByteArray ParaLatin1(const QString& texto);

// Writes the document to `caminho` (moved into place only when complete); raises on any failure,
// leaving the previous file as it was. The refusals of GERAL (msg below) come before the file.
korva::rtl::WrittenFile EscreveGiaMt(const LeiauteXml& leiaute, const QString& caminho,
                                     const QHash<QString, Variant>& valores);

// A refusal of the run before the file (shown as a warning by the window).
class ERecusaGiaMt : public Exception {
public:
  using Exception::Exception;
  QString ClassName() const override { return QStringLiteral("ERecusaGiaMt"); }
};

namespace msg {
QString MtSemCadastro(int empresa);
QString MtSemCep(int empresa, const QString& cep);
QString MtSemEmpresaCabeca(int empresa);
QString MtSemExercicio(int empresa, int cabeca);
QString MtSemCnae(int empresa);
} // namespace msg

} // namespace korva::retornos::gia

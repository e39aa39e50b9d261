#include "frame/GravaLinhaQuery.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr char16_t kFimDeLinha[] = u"#FIM#";

QStringView semBrancos(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  return s.sliced(b, e - b);
}

// The field's text as the line can hold it: a carriage return, a line feed and the separator (when it
// is not made of blanks) each become one blank. `texto` is replaced only when it holds one of them.
void semQuebras(QString& texto, const QString& separador, bool separadorVisivel) {
  const bool quebra = texto.contains(u'\r') || texto.contains(u'\n');
  const bool separa = separadorVisivel && texto.contains(separador);
  if (!quebra && !separa) return;
  if (separa) texto.replace(separador, QStringLiteral(" "));
  texto.replace(u'\r', u' ');
  texto.replace(u'\n', u' ');
}

} // namespace

void GravaLinhaQuery(TDataSet* query, int quantidadeCampos, const QString& separador, TTextFile& arquivo,
                     int modo) {
  const bool visivel = !semBrancos(separador).isEmpty();
  const bool aparar = (modo == 1 || modo == 9) && visivel;
  if (modo == 1) arquivo.Write(separador);
  if (quantidadeCampos > 0) {
    for (int i = 0; i < quantidadeCampos; ++i) {
      QString texto = query->Fields(i)->AsString();
      semQuebras(texto, separador, visivel);
      arquivo.Write(aparar ? semBrancos(texto) : QStringView(texto));
      if (modo != 0 || i + 1 < quantidadeCampos) arquivo.Write(separador);
    }
  } else {
    for (int i = 0;; ++i) {
      QString texto = query->Fields(i)->AsString();
      if (texto == QStringView(kFimDeLinha)) break;
      semQuebras(texto, separador, visivel);
      arquivo.Write(aparar ? semBrancos(texto) : QStringView(texto));
      arquivo.Write(separador);
    }
  }
  arquivo.WriteLn();
}

namespace {

// A field untrimmed, followed by the separator.
struct Bruto {
  const QString& separador;
  TTextFile& arquivo;
  const bool visivel = !semBrancos(separador).isEmpty();
  void operator()(QString texto) const {
    semQuebras(texto, separador, visivel);
    arquivo.Write(texto);
    arquivo.Write(separador);
  }
};

} // namespace

void GravaLinhaTextos(const QStringList& campos, const QString& separador, TTextFile& arquivo) {
  const Bruto escreve{separador, arquivo};
  arquivo.Write(separador);
  for (const QString& c : campos) escreve(c);
  arquivo.WriteLn();
}

void GravaLinhaCampos(TDataSet* query, const QStringList& colunas, int quantidadeCampos, const QString& separador,
                      TTextFile& arquivo) {
  const Bruto escreve{separador, arquivo};
  arquivo.Write(separador);
  if (!colunas.isEmpty()) {
    for (const QString& c : colunas) escreve(c.isEmpty() ? QString() : query->FieldByName(c)->AsString());
  } else if (quantidadeCampos > 0) {
    for (int i = 0; i < quantidadeCampos; ++i) escreve(query->Fields(i)->AsString());
  } else {
    for (int i = 0;; ++i) {
      const QString texto = query->Fields(i)->AsString();
      if (texto == QStringView(kFimDeLinha)) break;
      escreve(texto);
    }
  }
  arquivo.WriteLn();
}

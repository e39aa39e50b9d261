#pragma once
// Small builders of the data an EFD ICMS/IPI run reads (cities and postal codes, a company, entities,
// exercise configurations, periods, notes), and an independent check of a produced file's counts.
#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace efdteste {

inline QString texto(const QString& s) {
  if (s.isNull()) return QStringLiteral("NULL");
  QString t = s;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}
inline QString data(QDate d) { return texto(d.toString(Qt::ISODate)); }

inline void cidade(int codigo, const QString& nome, const QString& uf, int ibge) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) "
                                   "VALUES (%1, %2, %3, %4)")
                        .arg(codigo)
                        .arg(texto(nome), texto(uf))
                        .arg(ibge));
}

inline void cep(const QString& cep, int cidade) {
  korva::test::psql(
      QStringLiteral("INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES (%1, %2)").arg(texto(cep)).arg(cidade));
}

struct Empresa {
  int Codigo = 1;
  QString RazaoSocial = QStringLiteral("Korva Demonstração Comércio Ltda");
  QString Fantasia = QStringLiteral("Korva   Demo");
  QString TipoPessoa = QStringLiteral("J");
  QString Cgc = QStringLiteral("47.318.295/0001-02");
  QString Inscricao = QStringLiteral("536.182.070.017");
  QString Uf = QStringLiteral("SP");
  QString Perfil = QStringLiteral("A");
  QString InscricaoMunicipal = QStringLiteral("1234567");
  QString Cep = QStringLiteral("01310-100");
  QString Endereco = QStringLiteral("Avenida  Paulista");
  QString Numero = QStringLiteral("1000");
  QString Bairro = QStringLiteral("Bela Vista");
  QString Telefone = QStringLiteral("(11) 3456-7890");
  QString Fax;
  QString Email = QStringLiteral("fiscal@korva.example");
};

inline void empresa(const Empresa& e) {
  korva::test::psql(
      QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, tipo_pessoa, cgc, "
                     "inscricao_estadual, uf, perfil_efd, inscricao_municipal, cep, endereco, numero, bairro, "
                     "telefone, fax, email) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, "
                     "%15, %16)")
          .arg(e.Codigo)
          .arg(texto(e.RazaoSocial), texto(e.Fantasia), texto(e.TipoPessoa), texto(e.Cgc), texto(e.Inscricao),
               texto(e.Uf), texto(e.Perfil), texto(e.InscricaoMunicipal))
          .arg(texto(e.Cep), texto(e.Endereco), texto(e.Numero), texto(e.Bairro), texto(e.Telefone), texto(e.Fax),
               texto(e.Email)));
}

struct Entidade {
  int Id = 0;
  QString Nome{};
  QString TipoPessoa = QStringLiteral("J");
  QString Cgc{};
  QString Inscricao{};
  QString Uf = QStringLiteral("SP");
  QString Email{};
  QString Telefone{};
  QString Cep{};
  QString Endereco{};
  QString Numero{};
  QString Complemento{};
  QString Bairro{};
};

inline void entidade(const Entidade& e) {
  korva::test::psql(
      QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome, tipo_pessoa, cgc, rg_inscricao, uf, email, "
                     "telefone, cep, endereco, numero, complemento, bairro) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, "
                     "%9, %10, %11, %12, %13)")
          .arg(e.Id)
          .arg(texto(e.Nome), texto(e.TipoPessoa), texto(e.Cgc), texto(e.Inscricao), texto(e.Uf), texto(e.Email),
               texto(e.Telefone), texto(e.Cep))
          .arg(texto(e.Endereco), texto(e.Numero), texto(e.Complemento), texto(e.Bairro)));
}

inline void exercicio(int empresa, QDate inicio, QDate fim) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, "
                                   "data_final, contador_nome) VALUES (%1, %2, %3, 'Maria Contadora da Silva')")
                        .arg(empresa)
                        .arg(data(inicio), data(fim)));
}

struct Periodo {
  int Id = 0;
  int Empresa = 1;
  QDate Inicio;
  QDate Fim;
  int Atividade = 0;
  QString Classificacao = QStringLiteral("05");
  QString Contador = QStringLiteral("Maria  Contadora da Silva");
  QString CpfContador = QStringLiteral("123.456.789-09");
  QString CrcContador = QStringLiteral("SP-123456/O-7");
  int Escritorio = 500;
  int GeraBlocoK = 0;
};

inline void periodo(const Periodo& p) {
  korva::test::psql(
      QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, ano, mes, tipo, "
                     "data_inicial, data_final, atividade_preponderante, efd_clas_estab_ind, nome_contador, "
                     "cpf_contador, crc_contador, id_entidade_escritorio, gera_bloco_k, data_fechamento) "
                     "VALUES (%1, %2, %3, %4, 'P', %5, %6, %7, %8, %9, %10, %11, %12, %13, now())")
          .arg(p.Id)
          .arg(p.Empresa)
          .arg(p.Inicio.year())
          .arg(p.Inicio.month())
          .arg(data(p.Inicio), data(p.Fim))
          .arg(p.Atividade)
          .arg(texto(p.Classificacao), texto(p.Contador), texto(p.CpfContador), texto(p.CrcContador))
          .arg(p.Escritorio)
          .arg(p.GeraBlocoK));
}

// One output note item with ICMS-ST to a partner.
inline void notaSaidaSt(int nota, int empresa, QDate emissao, int entidade, const QString& uf,
                        const QString& tipoPessoa = QStringLiteral("J"), const QString& origem = QStringLiteral("NF")) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.v_nota_saida_icms (id_nota_fiscal, codigo_empresa, "
                                   "data_emissao, id_entidade, uf, tipo_pessoa, origem, aliquota_icms_st, "
                                   "base_calculo_icms_st, valor_icms_st) VALUES (%1, %2, %3, %4, %5, %6, %7, 18, "
                                   "100, 18)")
                        .arg(nota)
                        .arg(empresa)
                        .arg(data(emissao))
                        .arg(entidade)
                        .arg(texto(uf), texto(tipoPessoa), texto(origem)));
}

// The lines of a produced file: every line must end with CR LF.
inline QStringList linhas(const QByteArray& bytes) {
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  QList<QByteArray> partes = bytes.split('\n');
  EXPECT_TRUE(partes.last().isEmpty());
  partes.removeLast();
  QStringList out;
  for (QByteArray p : partes) {
    EXPECT_TRUE(p.endsWith('\r')) << p.toStdString();
    p.chop(1);
    out << QString::fromLatin1(p);
  }
  return out;
}

// Counts the file itself and checks block 9 and every block closer against them: one 9900 line per
// register that has lines, with its count; X990 the lines of block X; 9990 those of block 9; 9999 all.
inline void confereContagens(const QByteArray& bytes) {
  const QStringList ls = linhas(bytes);
  ASSERT_FALSE(ls.isEmpty());
  QMap<QString, int> porRegistro;
  QMap<QChar, int> porBloco;
  for (const QString& l : ls) {
    ASSERT_TRUE(l.startsWith(u'|') && l.endsWith(u'|') && l.size() > 6) << l.toStdString();
    const QString reg = l.mid(1, 4);
    porRegistro[reg] += 1;
    porBloco[reg[0]] += 1;
  }
  EXPECT_EQ(ls.first().mid(1, 4), QStringLiteral("0000"));
  EXPECT_EQ(ls.last().mid(1, 4), QStringLiteral("9999"));
  QMap<QString, int> declarados;
  for (const QString& l : ls) {
    const QStringList c = l.split(u'|');
    const QString reg = c.value(1);
    if (reg == u"9900") {
      EXPECT_FALSE(declarados.contains(c.value(2))) << "two 9900 lines for " << c.value(2).toStdString();
      declarados[c.value(2)] = c.value(3).toInt();
    } else if (reg.endsWith(QStringLiteral("990")) && reg != u"9990") {
      EXPECT_EQ(c.value(2).toInt(), porBloco.value(reg[0])) << reg.toStdString();
    } else if (reg == u"9990") {
      EXPECT_EQ(c.value(2).toInt(), porBloco.value(u'9'));
    } else if (reg == u"9999") {
      EXPECT_EQ(c.value(2).toInt(), ls.size());
    }
  }
  EXPECT_EQ(declarados, porRegistro);
}

} // namespace efdteste

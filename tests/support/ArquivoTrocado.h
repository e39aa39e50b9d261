#pragma once
// The file a writer's run committed, and what may happen to it before the launcher stores it: each
// way changes the file at the path and gives what the path then holds (null: nothing). Shared by the
// hand-back tests of every writer.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <unistd.h>

#include "platform/rtl/AtomicFile.h"

namespace korva::test {

// Writes `bytes` at `caminho` as a writer's run does and commits them.
inline korva::rtl::WrittenFile GravaComoEscritor(const QString& caminho, const QByteArray& bytes) {
  korva::rtl::AtomicFile f(caminho);
  if (::write(f.Handle(), bytes.constData(), size_t(bytes.size())) != bytes.size()) return {};
  f.Commit();
  return f.Written();
}

struct TrocaDoArquivo {
  const char* Nome;
  QByteArray (*Troca)(const QString& caminho);
};

inline QByteArray OutroArquivo() { return QByteArrayLiteral("|0000|de outra geração|\r\n"); }

inline const TrocaDoArquivo kTrocasDoArquivo[] = {
    {"changed in place",
     [](const QString& c) {
       QFile f(c);
       if (!f.open(QIODevice::Append)) return QByteArray("<not changed>");
       f.write("|9999|1|\r\n");
       f.close();
       QFile l(c);
       return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
     }},
    {"replaced by another run",
     [](const QString& c) {
       GravaComoEscritor(c, OutroArquivo());
       return OutroArquivo();
     }},
    {"replaced by a link to another file",
     [](const QString& c) {
       const QString outro = c + QStringLiteral(".outro");
       GravaComoEscritor(outro, OutroArquivo());
       QFile::remove(c);
       QFile::link(QFileInfo(outro).fileName(), c);
       return OutroArquivo();
     }},
    {"removed",
     [](const QString& c) {
       QFile::remove(c);
       return QByteArray();
     }},
};

}  // namespace korva::test

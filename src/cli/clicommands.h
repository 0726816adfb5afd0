#pragma once
#include <QStringList>

namespace mirevo {

// Each takes the arguments after its command word and returns the process exit status:
// 0 success, 1 I/O failure, 2 usage error.
int runRenderCommand(const QStringList& args);
int runCodeCommand(const QStringList& args);

}  // namespace mirevo

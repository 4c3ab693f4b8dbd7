// A second process for the shared counter tests: takes a number from the named counter, prints it, and holds
// the counter until its standard input closes.
#include "platform/tray/NamedSharedCounter.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    qel::NamedSharedCounter counter(QString::fromLocal8Bit(argv[1]));
    const auto number = counter.increment();
    std::printf("%d\n", number.value_or(0));
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return number ? 0 : 1;
}

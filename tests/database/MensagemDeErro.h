#pragma once
// The message of the exception a call throws.
#include <QString>

#include <gtest/gtest.h>

#include <exception>

// Empty, and a test failure, when nothing is thrown.
template <typename Run>
QString mensagemDe(Run run)
{
    try {
        run();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    ADD_FAILURE() << "nothing failed";
    return {};
}

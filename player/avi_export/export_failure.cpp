/*
 * Joins a failure's path and its error code's own message into one sentence.
 */
#include "export_failure.h"

std::string DescribeFailure(const ExportFailure& failure) {
    return failure.path + ": " + failure.error.message() +
           "; the file keeps what was written before the failure";
}

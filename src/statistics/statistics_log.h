#ifndef STATISTICS_LOG_H
#define STATISTICS_LOG_H

#include <QLoggingCategory>

// The statements the statistics run and their failures; debug output is off by default.
Q_DECLARE_LOGGING_CATEGORY(statisticsLog)

#endif // STATISTICS_LOG_H

#include "statistics_log.h"

Q_LOGGING_CATEGORY(statisticsLog, "tarvisk.statistics", QtInfoMsg)

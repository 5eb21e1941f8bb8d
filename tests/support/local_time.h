#pragma once

// Times for the Qt tests that show local times: UTC times given as dates, and a local time
// three hours east of UTC without summer time, so that no local time is its UTC one.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <QtGlobal>
#include <cstdint>
#include <ctime>

namespace tolvan::test_support {

// Seconds since 1970 of a UTC time.
inline std::int64_t Utc(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc())
        .toSecsSinceEpoch();
}

// While it lives, local time is three hours east of UTC; then TZ is as it was before.
class LocalTimeEastOfUtc {
  public:
    LocalTimeEastOfUtc() : hadTz_(qEnvironmentVariableIsSet("TZ")), oldTz_(qgetenv("TZ")) {
        qputenv("TZ", "XST-3");
        tzset();
    }
    ~LocalTimeEastOfUtc() {
        if (hadTz_) {
            qputenv("TZ", oldTz_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

    LocalTimeEastOfUtc(const LocalTimeEastOfUtc&) = delete;
    LocalTimeEastOfUtc& operator=(const LocalTimeEastOfUtc&) = delete;

  private:
    bool hadTz_;
    QByteArray oldTz_;
};

}  // namespace tolvan::test_support

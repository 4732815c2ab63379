#pragma once
// Date and time text functions kept for layouts and extensions that name them. The
// calendar itself does its own date work; these stand apart.
//
// An empty date is a null QDate.

#include <QDate>
#include <QString>

class QObject;

namespace calendar {

// Completed years from `start` to `end` (anniversaries of `start` reached by `end`); 0 when
// either is empty or `end` lies before `start`.
int GETYEARS_(const QDate& start, const QDate& end);
// The last day of the month of `date`; empty for an empty date.
QDate EOM(const QDate& date);
// The Saturday on or after `date` (the end of its Sunday-to-Saturday week); empty for empty.
QDate EOW(const QDate& date);
// The armed-service branch of a two-letter code: "AR" Army, "NA" Navy, "MC" Marine Corps,
// "AF" Air Force, "CG" Coast Guard; anything else (lower case included) the empty text.
QString GETVTYPE(const QString& code);

// Parts of a Hebrew date already written as month/day/year text, month and day of one or
// two digits ("7/14/5770"): the day part, the month's name ("Tishri" for 1 to "Adar II" for
// 13, else " "), and the last four characters of the trimmed text.
QString JDAYC(const QString& text);
QString JMONC(const QString& text);
QString JYERC(const QString& text);

// A time written as hours, minutes and "a" or "p" ("0930a") in 12-hour form ("9:30 am");
// the empty text for "0000..." and for anything not of that shape.
QString SHOWTIMEA(const QString& time);

// Clears (to five blanks) each of the text properties HDDFIELD, AD10FIELD, AD01FIELD and
// AD20FIELD of `object` whose numeric value is `number`.
void YAHRDEL(QObject& object, int number);

}  // namespace calendar

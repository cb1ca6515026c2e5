-- Rows that follow from the tables themselves, added after the figures are loaded.

-- The fall-back row of the index lookup (a date before the first month with an
-- index): the base month itself, September 1951 = 100.
INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM)
VALUES ('190101', 100, 'ספטמבר 1951', 100, '01/1901', 1);

-- The index is fixed up to the last month shipped with a published figure.
INSERT INTO LockMadad (LockMonth)
SELECT Max(Month) FROM Madad WHERE Basis51 > 0;

-- The remaining months of that year stay open, without an index yet (0), on the
-- base in force, so that a figure published later can be typed on the index screen.
WITH RECURSIVE
  lastm(y, m, basis, mekadem) AS (
    SELECT CAST(substr(Month, 1, 4) AS INTEGER), CAST(substr(Month, 5, 2) AS INTEGER),
           Basis, MEKADEM
    FROM Madad WHERE Month = (SELECT LockMonth FROM LockMadad)),
  openm(y, m, basis, mekadem) AS (
    SELECT y, m + 1, basis, mekadem FROM lastm WHERE m < 12
    UNION ALL
    SELECT y, m + 1, basis, mekadem FROM openm WHERE m < 12)
INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM)
SELECT printf('%04d%02d', y, m), 0, basis, 0, printf('%02d/%04d', m, y), mekadem FROM openm;

-- The bracket limits are fixed up to the last start date shipped.
INSERT INTO LockSHMadad (LockMonth)
SELECT Max(StartDate) FROM ShevachMdd;

-- The shared tables database "Madad.VLX": the monthly price index, the
-- purchase-tax bracket limits and the tax rates, read by every program of the
-- family from one folder above its own. Dates are ISO-8601 text (yyyy-mm-dd).

-- The consumer price index, one row a month. Month is yyyymm, so that text
-- order is month order; Basis51 = Madad * MEKADEM is the index on the base
-- September 1951 = 100, and 0 (or nothing) there means "not published yet".
CREATE TABLE Madad (
    Month      TEXT NOT NULL PRIMARY KEY,
    Basis51    REAL DEFAULT 0,
    Basis      TEXT,
    Madad      REAL DEFAULT 0,
    Show_month TEXT,
    MEKADEM    REAL NOT NULL DEFAULT 0
);

-- The last month whose published index is fixed (yyyymm).
CREATE TABLE LockMadad (
    LockMonth TEXT NOT NULL
);

-- Purchase-tax bracket limits, each row in force from its start date; a 0
-- gives no value for that column (the latest earlier value holds).
CREATE TABLE ShevachMdd (
    StartDate    DATE NOT NULL,
    Ole05        INTEGER NOT NULL DEFAULT 0,
    Meshek05     INTEGER NOT NULL DEFAULT 0,
    Appt80       INTEGER NOT NULL DEFAULT 0,
    Appt70       INTEGER NOT NULL DEFAULT 0,
    ApptNosefetB INTEGER NOT NULL DEFAULT 0,
    Appt35       INTEGER NOT NULL DEFAULT 0,
    Solo80       INTEGER NOT NULL DEFAULT 0,
    Solo50       INTEGER NOT NULL DEFAULT 0,
    Solo35       INTEGER NOT NULL DEFAULT 0,
    Appt05       INTEGER NOT NULL DEFAULT 0
);

-- Rows of ShevachMdd starting on or before this day are fixed.
CREATE TABLE LockSHMadad (
    LockMonth DATE NOT NULL
);

-- Company tax rate from that year on (0.23 = 23 %).
CREATE TABLE mas_company (
    year INTEGER NOT NULL,
    mas  REAL NOT NULL
);

-- The six bracket rates of an individual from that year on: income from
-- personal exertion ("old") and income not from personal exertion.
CREATE TABLE rate_single_old (
    year   INTEGER NOT NULL,
    rate_a REAL NOT NULL, rate_b REAL NOT NULL, rate_c REAL NOT NULL,
    rate_d REAL NOT NULL, rate_e REAL NOT NULL, rate_f REAL NOT NULL
);
CREATE TABLE rate_single_not_old (
    year   INTEGER NOT NULL,
    rate_a REAL NOT NULL, rate_b REAL NOT NULL, rate_c REAL NOT NULL,
    rate_d REAL NOT NULL, rate_e REAL NOT NULL, rate_f REAL NOT NULL
);

-- The annual bracket limits of an individual from that day on (mas_f: the
-- surtax threshold where known, else 0).
CREATE TABLE mas_single_old (
    from_date DATE NOT NULL,
    mas_a INTEGER NOT NULL, mas_b INTEGER NOT NULL, mas_c INTEGER NOT NULL,
    mas_d INTEGER NOT NULL, mas_e INTEGER NOT NULL, mas_f INTEGER NOT NULL
);
CREATE TABLE mas_single_not_old (
    from_date DATE NOT NULL,
    mas_a INTEGER NOT NULL, mas_b INTEGER NOT NULL, mas_c INTEGER NOT NULL,
    mas_d INTEGER NOT NULL, mas_e INTEGER NOT NULL, mas_f INTEGER NOT NULL
);

-- Exemption amounts of the betterment tax from that day on.
CREATE TABLE ptor (
    from_date       DATE NOT NULL,
    ptor_zhuyot     INTEGER NOT NULL,
    ptor_zhuyot_min INTEGER NOT NULL,
    ptor_tikra      INTEGER NOT NULL
);

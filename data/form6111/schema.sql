-- The form-6111 report database template "Femtar10.VLX.ZRV": one tblDetails row
-- per report (page 1's details) and one tblFields row per non-blank amount box.
-- A report is keyed by Tik and TZ together; the program deletes a key's rows
-- before it writes them again, so no uniqueness is declared.
CREATE TABLE tblDetails (
  Shem TEXT,
  Teur TEXT,
  TZ TEXT,
  Tik TEXT,
  TikMaam TEXT,
  TikNik TEXT,
  KtovetEsek TEXT,
  KtovetChesh TEXT,
  AnafKalkali TEXT,
  SugEsek SMALLINT DEFAULT 0,
  ShitatDiv SMALLINT DEFAULT 0,
  ShitatChesh SMALLINT DEFAULT 0,
  HanChesh SMALLINT DEFAULT 0,
  Software SMALLINT DEFAULT 0,
  SoftwareCertificateNumber TEXT,
  Shutaf SMALLINT DEFAULT 0,
  IFRS SMALLINT DEFAULT 0,
  IFRSYear TEXT,
  IFRSOption TEXT,
  RevachHefsed BOOLEAN DEFAULT 0 CHECK (RevachHefsed IN (0, 1)),
  Hataama BOOLEAN DEFAULT 0 CHECK (Hataama IN (0, 1)),
  Maazan BOOLEAN DEFAULT 0 CHECK (Maazan IN (0, 1)),
  ShemMesayea TEXT,
  MiktzoaMesayea TEXT,
  MsOsekMesayea TEXT
);
CREATE TABLE tblFields (
  Tik TEXT,
  TZ TEXT,
  ID TEXT,
  Value DOUBLE
);
CREATE INDEX tblDetailsKey ON tblDetails (Tik, TZ);
CREATE INDEX tblFieldsKey ON tblFields (Tik, TZ);

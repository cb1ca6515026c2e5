-- 2006: the extension table of the return, four columns under their 2006
-- names (N181 and N182 are flags that year) and two columns fewer.
CREATE TABLE tblDetails1 (
    IDM TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    N067                 INTEGER DEFAULT 0,
    N228                 INTEGER DEFAULT 0,
    N328                 INTEGER DEFAULT 0,
    N126                 INTEGER DEFAULT 0,
    N226                 INTEGER DEFAULT 0,
    N326                 INTEGER DEFAULT 0,
    N256Revach20         INTEGER DEFAULT 0,
    N256Revach25         INTEGER DEFAULT 0,
    N168                 INTEGER DEFAULT 0
);
ALTER TABLE tblDetails ADD COLUMN N121 INTEGER DEFAULT 0;
ALTER TABLE tblDetails ADD COLUMN N122 INTEGER DEFAULT 0;
ALTER TABLE tblDetails ADD COLUMN N181 BOOLEAN DEFAULT 0;
ALTER TABLE tblDetails ADD COLUMN N182 BOOLEAN DEFAULT 0;
ALTER TABLE tblDetails DROP COLUMN N011;
ALTER TABLE tblDetails DROP COLUMN N012;

-- The extension table's starting values (from 2006 on): zeros, no flag.
INSERT INTO tblDetails1 (IDM) VALUES ('NewInit');

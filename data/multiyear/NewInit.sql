-- The starting values of a new return: empty texts, zero amounts, no dates and
-- no flag but the resident's (N020).
INSERT INTO tblDetails (IDM, N020) VALUES ('NewInit', 1);

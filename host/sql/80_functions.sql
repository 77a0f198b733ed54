/* User functions called by the statements and procedures of the company
   database: dates without time or without date, date parts, text cuts,
   lengths and replacements, integer part, fixed-decimal text, divisibility,
   line break and text-to-blob. Results follow the classic user-defined
   function library of the same names, and a null argument gives null. */

SET TERM ^ ;

/* The date with its time set to 00:00:00. */
CREATE FUNCTION F_STRIPTIME (D DATE) RETURNS DATE
AS
BEGIN
  IF (D IS NULL) THEN RETURN NULL;
  RETURN CAST(EXTRACT(YEAR FROM D) || '-' || EXTRACT(MONTH FROM D) || '-' || EXTRACT(DAY FROM D) AS DATE);
END^

/* The time of day of D on the zero day of the database (17-NOV-1858). */
CREATE FUNCTION F_STRIPDATE (D DATE) RETURNS DATE
AS
BEGIN
  IF (D IS NULL) THEN RETURN NULL;
  RETURN CAST('17-NOV-1858' AS DATE) + (D - F_STRIPTIME(D));
END^

CREATE FUNCTION F_YEAR (D DATE) RETURNS INTEGER
AS
BEGIN
  RETURN EXTRACT(YEAR FROM D);
END^

CREATE FUNCTION F_MONTH (D DATE) RETURNS INTEGER
AS
BEGIN
  RETURN EXTRACT(MONTH FROM D);
END^

CREATE FUNCTION F_DAYOFMONTH (D DATE) RETURNS INTEGER
AS
BEGIN
  RETURN EXTRACT(DAY FROM D);
END^

/* First N characters, at most 254 (the classic short-string limit). */
CREATE FUNCTION F_LEFT (S VARCHAR(32000), N INTEGER) RETURNS VARCHAR(254)
AS
BEGIN
  IF (N IS NULL OR N < 0) THEN N = 0;
  IF (N > 254) THEN N = 254;
  RETURN LEFT(S, N);
END^

/* Last N characters, at most 254. */
CREATE FUNCTION F_RIGHT (S VARCHAR(32000), N INTEGER) RETURNS VARCHAR(254)
AS
BEGIN
  IF (N IS NULL OR N < 0) THEN N = 0;
  IF (N > 254) THEN N = 254;
  RETURN RIGHT(S, N);
END^

/* First N characters of a long text, at most 8190. */
CREATE FUNCTION F_BIGLEFT (S VARCHAR(32000), N INTEGER) RETURNS VARCHAR(8190)
AS
BEGIN
  IF (N IS NULL OR N < 0) THEN N = 0;
  IF (N > 8190) THEN N = 8190;
  RETURN LEFT(S, N);
END^

CREATE FUNCTION F_STRINGLENGTH (S VARCHAR(32000)) RETURNS INTEGER
AS
BEGIN
  RETURN CHAR_LENGTH(S);
END^

/* Every occurrence of F in S replaced by R. */
CREATE FUNCTION F_STRREPLACE (S VARCHAR(8190), F VARCHAR(8190), R VARCHAR(8190)) RETURNS VARCHAR(8190)
AS
BEGIN
  IF (F IS NULL OR F = '') THEN RETURN S;
  RETURN REPLACE(S, F, R);
END^

/* Integer part, toward zero: -2.7 gives -2. */
CREATE FUNCTION F_TRUNCATE (X DOUBLE PRECISION) RETURNS INTEGER
AS
BEGIN
  IF (X IS NULL) THEN RETURN NULL;
  IF (X < 0) THEN RETURN -FLOOR(-X);
  RETURN FLOOR(X);
END^

/* X as text with N decimals, point as separator, halves away from zero:
   F_FIXEDPOINT(2.5, 2) = '2.50', F_FIXEDPOINT(-1.005, 2) = '-1.01'. The value
   is scaled to whole units of the last decimal and nudged by a few units in
   the last place of the double, so that a decimal half stored a hair below
   (1.005 is 1.00499999...) still rounds away from zero. */
CREATE FUNCTION F_FIXEDPOINT (X DOUBLE PRECISION, N INTEGER) RETURNS VARCHAR(64)
AS
DECLARE VARIABLE ESCALA DOUBLE PRECISION;
DECLARE VARIABLE V DOUBLE PRECISION;
DECLARE VARIABLE ENTERA DOUBLE PRECISION;
DECLARE VARIABLE FRACCION DOUBLE PRECISION;
DECLARE VARIABLE ALTA DOUBLE PRECISION;
DECLARE VARIABLE TEXTO VARCHAR(64);
DECLARE VARIABLE DECIMALES VARCHAR(32);
BEGIN
  IF (X IS NULL OR N IS NULL) THEN RETURN NULL;
  IF (N < 0) THEN N = 0;
  IF (N > 15) THEN N = 15;
  ESCALA = POWER(10, N);
  V = ABS(X) * ESCALA;
  V = FLOOR(V + 0.5 + V * 4E-15);
  ENTERA = FLOOR(V / ESCALA);
  FRACCION = V - ENTERA * ESCALA;
  /* whole part in two halves of nine digits, so no 64-bit integer is needed */
  IF (ENTERA >= 1E9) THEN
  BEGIN
    ALTA = FLOOR(ENTERA / 1E9);
    TEXTO = CAST(ALTA AS NUMERIC(9, 0)) ||
            LPAD(CAST(CAST(ENTERA - ALTA * 1E9 AS NUMERIC(9, 0)) AS VARCHAR(9)), 9, '0');
  END
  ELSE
    TEXTO = CAST(CAST(ENTERA AS NUMERIC(9, 0)) AS VARCHAR(10));
  IF (N > 0) THEN
  BEGIN
    IF (FRACCION >= 1E9) THEN
    BEGIN
      ALTA = FLOOR(FRACCION / 1E9);
      DECIMALES = CAST(CAST(ALTA AS NUMERIC(9, 0)) AS VARCHAR(9)) ||
                  LPAD(CAST(CAST(FRACCION - ALTA * 1E9 AS NUMERIC(9, 0)) AS VARCHAR(9)), 9, '0');
    END
    ELSE
      DECIMALES = CAST(CAST(FRACCION AS NUMERIC(9, 0)) AS VARCHAR(10));
    TEXTO = TEXTO || '.' || LPAD(DECIMALES, N, '0');
  END
  IF (X < 0 AND V > 0) THEN TEXTO = '-' || TEXTO;
  RETURN TEXTO;
END^

/* 1 when A is an exact multiple of B, else 0, and 0 for a divisor of 0. */
CREATE FUNCTION F_ISDIVISIBLEBY (A INTEGER, B INTEGER) RETURNS INTEGER
AS
BEGIN
  IF (A IS NULL OR B IS NULL) THEN RETURN NULL;
  IF (B = 0) THEN RETURN 0;
  IF (MOD(A, B) = 0) THEN RETURN 1;
  RETURN 0;
END^

/* Carriage return and line feed. */
CREATE FUNCTION F_CRLF RETURNS VARCHAR(2)
AS
BEGIN
  RETURN ASCII_CHAR(13) || ASCII_CHAR(10);
END^

/* The text as a text blob. */
CREATE FUNCTION F_STRBLOB (S VARCHAR(32000)) RETURNS BLOB SUB_TYPE 1
AS
BEGIN
  RETURN S;
END^

SET TERM ; ^

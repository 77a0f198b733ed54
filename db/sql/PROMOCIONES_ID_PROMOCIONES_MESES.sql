/* Monthly minimum-sales calendar of an open promotion. */
ALTER TABLE PROMOCIONES ADD ID_PROMOCIONES_MESES TNXID

/* "C" quantity promotion, "A" open promotion. */
ALTER TABLE PROMOCIONES ADD PROMOCION_TIPO TNXESTADO1

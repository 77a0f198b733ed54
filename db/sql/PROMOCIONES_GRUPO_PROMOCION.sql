/* Promotion group whose customers receive copies of the promotion. */
ALTER TABLE PROMOCIONES ADD GRUPO_PROMOCION TNXID

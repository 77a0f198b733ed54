/* The customer's special price is not applied to this promotion. */
ALTER TABLE PROMOCIONES ADD NO_SUMAR_PVP_ESPECIAL_A_PROM TNXLOGICO DEFAULT 0 NOT NULL

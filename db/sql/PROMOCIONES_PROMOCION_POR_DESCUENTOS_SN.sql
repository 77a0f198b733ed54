/* Discount promotion: the gift lines become a discount on the triggering line. */
ALTER TABLE PROMOCIONES ADD PROMOCION_POR_DESCUENTOS_SN TNXLOGICO DEFAULT 0 NOT NULL

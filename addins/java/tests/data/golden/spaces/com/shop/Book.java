// Book of Shop (@e)

package com.shop;

import util.*;
import util.Money;

/**
 * A book.
**/
public class Book extends Product {
    public Money listPrice;
    /**
     * Who wrote it.
    **/
    private Author[] authors;

    public double weight() {
        return 0;
    }

    /**
     * The price.
     *
     * @param    currency  the currency
     *                     of the price
     * @param    at
     *
     * @return  the price in that currency
    **/
    public double price(String currency, Money at) {
        return 0;
    }

    /**
     *
     * @return  the name
    **/
    public String name() {
        return null;
    }

    public static class Page {
        public int number;
        public Format format;
    }

    public interface Visitor {
        public void visit(Page page);
    }

    public enum Format {
        HARDCOVER,
        PAPERBACK
    }
}
